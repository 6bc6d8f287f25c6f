#pragma once
#include "../../support/TempFolder.hpp"

using qmtest::TempFolder;
