// A window's file reaching past storage's public headers for the database
// wrapper: built as part of the forms and app layers (tests/CMakeLists.txt),
// it must not compile.
#include "storage/firebird/FbConexao.h"
