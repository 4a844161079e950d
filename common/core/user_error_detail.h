#pragma once
// What is wrong with a file, told to the user.
#include <string>

#include "platform/core/vb_error.h"

namespace ClsKalderText {

// The error's own detail when it is written for the user (Arabic), else the
// error's kind in Arabic.
std::string UserErrorDetail(const plat::VbError& error);

// The run-time error's kind in Arabic.
std::string ArabicErrorDescription(int number);

// True when the text holds Arabic letters (a message written for the user).
bool IsUserText(const std::string& text);

}  // namespace ClsKalderText
