#pragma once
// The document layer's classes, declared without their definitions, under
// their namespace and their global names (older code names them unqualified).

namespace document {
class Account;
class ModifiedFlag;
struct OperationRow;
struct LectureResult;
struct LectureOptions;
} // namespace document

using document::Account;
using document::LectureOptions;
using document::LectureResult;
using document::ModifiedFlag;
using document::OperationRow;
