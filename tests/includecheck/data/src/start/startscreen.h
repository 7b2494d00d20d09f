#pragma once
#include "backup/backupset.h"
#include "frame/screen.h"
