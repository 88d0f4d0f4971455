// What every layer's message table shares. A layer names its messages in an
// enum and gives each its text in one function beside the enum, in the same
// namespace:
//
//   std::string_view Pattern(Message message);
//
// a "%s" in the text for each part the message takes. MessageText and Fail
// then serve that enum as they serve every other.
#pragma once

#include <concepts>
#include <initializer_list>
#include <string>
#include <string_view>
#include <type_traits>

#include "error.h"

namespace tv {

// An enum of messages: each value has its Pattern.
template <typename M>
concept MessageEnum = std::is_enum_v<M> && requires(M message) {
  { Pattern(message) } -> std::convertible_to<std::string_view>;
};

// The message with its parts (UTF-8) in the order of the "%s" of its pattern.
template <MessageEnum M>
std::string MessageText(M message, std::initializer_list<std::string_view> parts = {}) {
  return Format(Pattern(message), parts);
}

// Throws Error with the message.
template <MessageEnum M>
[[noreturn]] void Fail(M message, std::initializer_list<std::string_view> parts = {}) {
  throw Error(MessageText(message, parts));
}

}  // namespace tv
