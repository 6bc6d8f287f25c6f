#pragma once
#include "../../support/TempFolder.hpp"

namespace render_test {
using qmtest::TempFolder;
}
