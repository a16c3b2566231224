#include <quellbrin/Manager.h>

#include "db/schema/Strings.h"

CManager::CManager() : locality_(kLocalityRussian) {}

CManager::~CManager() = default;
