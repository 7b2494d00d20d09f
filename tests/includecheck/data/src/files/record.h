#pragma once
#include "../start/startfrm.h"
