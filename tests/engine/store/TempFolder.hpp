#pragma once
#include "../../support/TempFolder.hpp"
