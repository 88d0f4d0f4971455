// The hours of an assignment ("nhoras") and the pattern of its sessions,
// SESIONES of ASIGT: one '1' per session, and the half marker '½' for an
// hour that is not whole.
//
//   "3"    3     "111"
//   "2,5"  2.5   "11½"
//   "0"    1     "1"               (no hours count as one)
//   "15"   15    "2" + 13 × '1'    (beyond 13 hours: the hours past 13
//                                  first, then thirteen '1')
//   "-2"   -2    ""
#pragma once

#include <string>
#include <string_view>

namespace tv {

struct Hours {
  float value;           // HORAS, held in single precision
  std::string sessions;  // SESIONES, ANSI
};

// The hours of the ANSI text by the decimal-number rule with the regional
// separator. Throws Error "'<text>' no es un valor punto flotante válido"
// for a text that is not a number or does not fit single precision.
Hours ReadHours(std::string_view text);

}  // namespace tv
