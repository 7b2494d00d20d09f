#pragma once
#include "platform/clock.h"
#include "frame/screen.h"
