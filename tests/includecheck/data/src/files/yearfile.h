#pragma once
#include "frame/screen.h"
#include "platform/clock.h"
