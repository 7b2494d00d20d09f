#pragma once
#include "files/yearfile.h"
#include "frame/screen.h"
