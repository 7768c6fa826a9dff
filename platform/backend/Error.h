// How a request to the backend ended.
// A store that is merely busy or out of reach is no error: requests wait for it.
#pragma once

namespace backend {

enum class Error {
    None,
    InvalidPath,  // a key of the path is not a valid key, or the path is too deep
    InvalidValue, // see Value::isStorable
    Unavailable,  // the store cannot be used at all; standard error says why
    Refused,      // the shared database's rules do not let this player read or write there
};

} // namespace backend
