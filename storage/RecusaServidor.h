#pragma once

#include <QString>

namespace Firebird {
class IStatus;
} // namespace Firebird

struct TAlvoConexao;

// Why a server refused an attachment to `alvo`, in one sentence for the user
// (wrong user or password, unknown host, no answer, the link's encryption,
// no such database); empty when the failure is none of these.
QString RecusaDoServidor(const Firebird::IStatus *status, const TAlvoConexao &alvo);

// Why an open attachment to a server stopped answering, in one sentence for
// the user (the link fell, the server is shutting down or ended the
// connection); empty when the failure is none of these.
QString QuedaDoServidor(const Firebird::IStatus *status);
