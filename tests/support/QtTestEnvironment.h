#pragma once
// The application property that tells the test environment a test opens and answers the
// configuration sheet itself (through the X server, as a user does): an unanswered sheet is then
// no failure of its own.
inline constexpr char kAnswersSheetsItself[] = "q5AnswersSheetsItself";
