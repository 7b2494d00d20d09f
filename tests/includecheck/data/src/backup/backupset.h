#pragma once
#include "frame/screen.h"
#include "files/yearfile.h"
