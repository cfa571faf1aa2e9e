#pragma once
// The process windows' plan field now lives with every other plan field.
#include "accounting/common/CampoPlano.h"
