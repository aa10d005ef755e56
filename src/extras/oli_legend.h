// The legend and chosen-bar records live with the print-list text writer that reads them.
#pragma once

#include "printlist/oli_legend.h"
