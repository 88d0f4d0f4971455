// The fonts of the program's windows, as the design names them.
#pragma once

#include <QFont>

#include "main_form_design.h"

namespace tv {

// MS Sans Serif where it exists, else the free fonts closest to it; Arial,
// else Liberation Sans, its metric-compatible free twin.
QFont WindowFont(const design::Font& font);

}  // namespace tv
