// The registers program. Started by the suite's launcher with its fixed-width
// command line (connection file, company, marker, user), passed as one argument;
// without one it shows the login.
#include "shell/CarregaSessaoEmpresa.h"
#include "shell/Programa.h"

int main(int argc, char** argv) {
    return zeko::shell::ExecutaPrograma(argc, argv, "ZekoTab", zeko::shell::ModuloTab);
}
