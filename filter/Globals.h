// What all filter objects of a process share. Nothing locks it.
#pragma once

#include "cloud/ServerManager.h"

/// The filter's process-wide parameters, of which there are none.
class GlobalParams {};

extern GlobalParams globalParams;
extern ServerManager gServerManager;
