# Sourced by run-ctb.sh and test.sh (not run on its own), with $here set to the
# source folder: installs what is missing, sets $build and the compiler cache
# both share.
"$here/scripts/install-deps.sh"
build="${ZEKO_BUILD_DIR:-$here/build}"
# A shared cache: a fresh clone on the same machine reuses earlier compilations.
export CCACHE_BASEDIR="$here"
export CCACHE_DIR="${CCACHE_DIR:-$HOME/.cache/zeko-ccache}"
# Debug info then names the build folder relatively, so that every clone and
# worktree hits the same cache entries.
export CCACHE_NOHASHDIR=1
export CCACHE_SLOPPINESS="pch_defines,time_macros,include_file_mtime,include_file_ctime"
