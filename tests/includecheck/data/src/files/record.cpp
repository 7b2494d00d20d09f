#include "../start/startfrm.h"
