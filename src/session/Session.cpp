#include "session/Session.h"

