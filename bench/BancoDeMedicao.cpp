#include "bench/BancoDeMedicao.h"

#include "storage/UsoConexao.h"
#include "core/ErroAgenda.h"
#include "storage/DM_Base.h"
#include "storage/firebird/FbConexao.h"

#include <QFile>

namespace BancoDeMedicao {

namespace {

QString Inicio()
{
    return DM_Base().Banco() + QStringLiteral(".inicio");
}

} // namespace

void GuardarInicio()
{
    QFile::remove(Inicio());
    if (!QFile::copy(DM_Base().Banco(), Inicio()))
        throw ErroAgenda(QStringLiteral("não foi possível guardar o banco de medição"));
}

void VoltarAoInicio()
{
    // Every storage operation detaches when it ends: the file is free.
    QFile::remove(DM_Base().Banco());
    if (!QFile::copy(Inicio(), DM_Base().Banco()) ||
        !QFile::setPermissions(DM_Base().Banco(), QFileDevice::ReadOwner | QFileDevice::WriteOwner))
        throw ErroAgenda(QStringLiteral("não foi possível restaurar o banco de medição"));
}

qint64 Linhas(const QString &tabela)
{
    auto conexao = NovaConexao();
    TConsulta consulta = conexao->AbrirConsulta(QStringLiteral("SELECT COUNT(*) FROM %1").arg(tabela));
    return consulta.Proxima() ? consulta.Inteiro(0) : 0;
}

} // namespace BancoDeMedicao
