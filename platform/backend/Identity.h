// Devices and accounts are known by the hashes of their secrets, so an id can be shown without giving anything away.
#pragma once

#include <string>
#include <string_view>

namespace backend {

// 256 random bits as 64 hexadecimal digits.
std::string newSecret();

// The SHA-256 of the secret as 64 hexadecimal digits. The shared database derives the same id.
std::string idOfSecret(std::string_view secret);

} // namespace backend
