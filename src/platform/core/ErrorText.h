// The text of an exception for a one-line error a designer can act on.
//
//   catch (const std::exception& e) { log.Error(file + ": " + ErrorText(e)); }
//
// It is what() without the id in brackets that the JSON library puts in
// front of its messages ("[json.exception.type_error.302] "), which names a
// line of the library, not of the data.
#pragma once

#include <exception>
#include <string>

namespace tg {

std::string ErrorText(const std::exception& e);

}  // namespace tg
