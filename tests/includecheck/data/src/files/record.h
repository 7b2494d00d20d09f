#pragma once
#include "../start/startscreen.h"
