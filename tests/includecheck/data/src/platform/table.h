#pragma once
#include "grid/cell.h"
