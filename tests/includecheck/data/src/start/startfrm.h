#pragma once
#include "frame/screen.h"
#include "backup/backupset.h"
