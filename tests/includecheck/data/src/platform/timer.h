#pragma once
#include <frame/screen.h>
