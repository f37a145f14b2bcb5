#include "storage/firebird/FbComando.h"

#include "core/ErroAgenda.h"
#include "storage/EsperaServidor.h"
#include "storage/LeiturasGuardadas.h"
#include "storage/firebird/FbConexao.h"
#include "storage/firebird/FbFalhaForcada.h"
#include "storage/firebird/FbStatus.h"

#include <QScopeGuard>
#include <cstring>
#include <limits>

using namespace Firebird;

namespace {

constexpr unsigned CharsetUtf8 = 4;

template <typename T>
T Ler(const unsigned char *origem)
{
    T valor;
    std::memcpy(&valor, origem, sizeof valor);
    return valor;
}

template <typename T>
void Escrever(unsigned char *destino, T valor)
{
    std::memcpy(destino, &valor, sizeof valor);
}

// The engine counts days from 17 November 1858 (the Modified Julian Day);
// QDate counts Julian Day Numbers.
constexpr qint64 JulianoDoDiaZero = 2400001;

qint64 PotenciaDeDez(int expoente)
{
    qint64 resultado = 1;
    while (expoente-- > 0)
        resultado *= 10;
    return resultado;
}

// Ends an automatic transaction: commit on success, rollback when unwinding.
// A read (`leitura`) on a server runs in the attachment's read transaction
// instead, which has nothing to end.
class TransacaoAutomatica {
public:
    TransacaoAutomatica(TConexao &conexao, bool leitura = false) : FConexao(conexao)
    {
        if (conexao.EmTransacao())
            return;
        if (leitura && conexao.NoServidor()) {
            FLeitura = conexao.TransacaoDeLeitura();
            return;
        }
        FbStatus status(conexao.Biblioteca());
        FPropria = TPosse<ITransaction>(status([&](ThrowStatusWrapper *st) {
            FbFalhaForcada::Passo(st);
            return conexao.Anexo()->startTransaction(st, 0, nullptr);
        }));
    }
    ~TransacaoAutomatica()
    {
        if (!FPropria)
            return;
        try {
            FbStatus status(FConexao.Biblioteca());
            FPropria.Encerrar([&](ITransaction *transacao) {
                status([&](ThrowStatusWrapper *st) {
                    FbFalhaForcada::Passo(st);
                    transacao->rollback(st);
                });
            });
        } catch (...) {
            // The failure that unwinds through here is the one worth reporting.
        }
    }
    ITransaction *Atual() const
    {
        return FPropria ? FPropria.get() : FLeitura ? FLeitura : FConexao.Transacao();
    }
    // Hands the automatic transaction over (to a cursor that ends it later).
    TPosse<ITransaction> Soltar() { return std::move(FPropria); }
    void Confirmar()
    {
        if (!FPropria)
            return;
        FbStatus status(FConexao.Biblioteca());
        FPropria.Encerrar([&](ITransaction *transacao) {
            status([&](ThrowStatusWrapper *st) {
                FbFalhaForcada::Passo(st);
                transacao->commit(st);
            });
        });
        // A server's reads run elsewhere: this may have written.
        if (FConexao.NoServidor())
            LeiturasGuardadas::EsquecerTudo();
    }

private:
    TConexao &FConexao;
    TPosse<ITransaction> FPropria;
    ITransaction *FLeitura = nullptr;
};

} // namespace

// ---------------------------------------------------------------- TLinha

void TLinha::Descrever(TConexao &conexao, TPosse<IMessageMetadata> descricao)
{
    FConexao = &conexao;
    FMetadados = std::move(descricao);
    IMessageMetadata *metadados = FMetadados.get();
    FbStatus status(conexao.Biblioteca());
    status([&](ThrowStatusWrapper *st) {
        FbFalhaForcada::Passo(st);
        const unsigned total = metadados->getCount(st);
        FColunas.resize(total);
        FNomes.clear();
        for (unsigned i = 0; i < total; ++i) {
            FColunas[i] = {metadados->getType(st, i) & ~1u, metadados->getOffset(st, i),
                           metadados->getNullOffset(st, i), metadados->getLength(st, i),
                           metadados->getScale(st, i)};
            FNomes.insert(QByteArray(metadados->getAlias(st, i)), int(i));
        }
        FBuffer.assign(metadados->getMessageLength(st), 0);
    });
}

int TLinha::Indice(const char *coluna) const
{
    const int indice = FNomes.value(QByteArray::fromRawData(coluna, int(std::strlen(coluna))), -1);
    if (indice < 0)
        throw ErroAgenda(QStringLiteral("Coluna %1 não encontrada.").arg(QString::fromUtf8(coluna)));
    return indice;
}

bool TLinha::Nulo(int indice) const
{
    return Ler<short>(FBuffer.data() + FColunas[indice].deslocamentoNulo) != 0;
}

QString TLinha::Texto(int indice) const
{
    if (Nulo(indice))
        return {};
    const Coluna &c = FColunas[indice];
    const unsigned char *dado = FBuffer.data() + c.deslocamento;
    switch (c.tipo) {
    case SQL_VARYING:
        return QString::fromUtf8(reinterpret_cast<const char *>(dado) + 2, Ler<unsigned short>(dado));
    case SQL_TEXT: {
        qsizetype tamanho = c.tamanho;
        while (tamanho > 0 && dado[tamanho - 1] == ' ')
            --tamanho;
        return QString::fromUtf8(reinterpret_cast<const char *>(dado), tamanho);
    }
    default:
        return QString::number(Inteiro(indice));
    }
}

qint64 TLinha::ValorExato(int indice) const
{
    const Coluna &c = FColunas[indice];
    const unsigned char *dado = FBuffer.data() + c.deslocamento;
    switch (c.tipo) {
    case SQL_SHORT: return Ler<qint16>(dado);
    case SQL_LONG: return Ler<qint32>(dado);
    case SQL_INT64: return Ler<qint64>(dado);
    case SQL_BOOLEAN: return dado[0] != 0;
    default:
        throw ErroAgenda(QStringLiteral("A coluna %1 não é numérica.").arg(indice + 1));
    }
}

qint64 TLinha::Inteiro(int indice) const
{
    if (Nulo(indice))
        return 0;
    const int escala = FColunas[indice].escala;
    const qint64 valor = ValorExato(indice);
    return escala < 0 ? valor / PotenciaDeDez(-escala) : valor;
}

qint64 TLinha::Dinheiro(int indice) const
{
    if (Nulo(indice))
        return 0;
    const int escala = FColunas[indice].escala + 4;
    const qint64 valor = ValorExato(indice);
    return escala >= 0 ? valor * PotenciaDeDez(escala) : valor / PotenciaDeDez(-escala);
}

bool TLinha::Logico(int indice) const
{
    const Coluna &c = FColunas[indice];
    if (Nulo(indice))
        return false;
    if (c.tipo == SQL_BOOLEAN)
        return FBuffer[c.deslocamento] != 0;
    return Inteiro(indice) != 0;
}

QDate TLinha::Data(int indice) const
{
    const Coluna &c = FColunas[indice];
    if (Nulo(indice))
        return {};
    ISC_DATE data;
    if (c.tipo == SQL_TYPE_DATE)
        data = Ler<ISC_DATE>(FBuffer.data() + c.deslocamento);
    else if (c.tipo == SQL_TIMESTAMP)
        data = Ler<ISC_TIMESTAMP>(FBuffer.data() + c.deslocamento).timestamp_date;
    else
        throw ErroAgenda(QStringLiteral("A coluna %1 não é uma data.").arg(indice + 1));
    return QDate::fromJulianDay(JulianoDoDiaZero + data);
}

QDateTime TLinha::DataHora(int indice) const
{
    const Coluna &c = FColunas[indice];
    if (Nulo(indice))
        return {};
    if (c.tipo != SQL_TIMESTAMP)
        throw ErroAgenda(QStringLiteral("A coluna %1 não é uma data com hora.").arg(indice + 1));
    const auto momento = Ler<ISC_TIMESTAMP>(FBuffer.data() + c.deslocamento);
    // The time is in ten-thousandths of a second since midnight, a wall-clock
    // time without a zone, as the engine keeps it. It stays as read, in a
    // zone without rules: a local time would look up the system's zone rules
    // for every row, which the start of the program paid for each appointment
    // it read.
    return QDateTime(QDate::fromJulianDay(JulianoDoDiaZero + momento.timestamp_date),
                     QTime::fromMSecsSinceStartOfDay(int(momento.timestamp_time / 10 % 86400000)), Qt::UTC);
}

// ---------------------------------------------------------------- TConsulta

TConsulta::TConsulta() = default;

TConsulta::TConsulta(TConsulta &&outra) noexcept = default;

TConsulta::~TConsulta()
{
    try {
        Fechar();
    } catch (...) {
        // Closing a read-only cursor cannot lose data; nothing to report here.
    }
}

bool TConsulta::Proxima()
{
    if (!FCursor)
        return false;
    if (!FStatus)
        FStatus = std::make_unique<FbStatus>(FConexao->Biblioteca());
    if (!FAdiante.empty() || (FConexao->NoServidor() && EsperaServidor::Desviaria())) {
        constexpr int Lote = 256;
        if (FAdiante.empty() && !FFim)
            (*FStatus)([&](ThrowStatusWrapper *st) {
                for (int i = 0; i < Lote; ++i) {
                    if (FCursor->fetchNext(st, FBuffer.data()) != IStatus::RESULT_OK) {
                        FFim = true;
                        break;
                    }
                    FAdiante.push_back(FBuffer);
                }
            });
        if (FAdiante.empty())
            return false;
        FBuffer = std::move(FAdiante.front());
        FAdiante.pop_front();
        return true;
    }
    if (FFim)
        return false;
    return (*FStatus)([&](ThrowStatusWrapper *st) {
               FbFalhaForcada::Passo(st);
               return FCursor->fetchNext(st, FBuffer.data());
           }) == IStatus::RESULT_OK;
}

void TConsulta::Fechar()
{
    if (!FConexao)
        return;
    // Whichever step fails, the cursor, its transaction and its row
    // description are all let go before the failure passes on.
    const auto liberar = qScopeGuard([&] {
        FCursor.Liberar();
        FTransacaoAutomatica.Liberar();
        FMetadados.Liberar();
        FComandoProprio.reset();
    });
    FbStatus status(FConexao->Biblioteca());
    if (FCursor) {
        // A cursor the server could not close stays open there on its
        // statement: that statement must not be opened again from the kept ones.
        auto suspeito = qScopeGuard([&] { FConexao->DeixarDeGuardar(); });
        FCursor.Encerrar([&](IResultSet *cursor) {
            status([&](ThrowStatusWrapper *st) {
                FbFalhaForcada::Passo(st);
                cursor->close(st);
            });
        });
        suspeito.dismiss();
    }
    if (FTransacaoAutomatica) {
        FTransacaoAutomatica.Encerrar([&](ITransaction *transacao) {
            status([&](ThrowStatusWrapper *st) {
                FbFalhaForcada::Passo(st);
                transacao->commit(st);
            });
        });
        // Not a server's plain read: it may have written.
        if (FConexao->NoServidor())
            LeiturasGuardadas::EsquecerTudo();
    }
}

// ---------------------------------------------------------------- TComando

TComando::TComando(TConexao &conexao, const QString &sql) : FConexao(&conexao), FSql(sql)
{
    // A throw from any step lets go of what the steps before it got: the
    // members are destroyed with the half-built statement.
    FComando = conexao.TomarPreparado(sql);
    const bool guardado = bool(FComando);
    TransacaoAutomatica transacao(conexao, true);
    FbStatus status(conexao.Biblioteca());
    status([&](ThrowStatusWrapper *st) {
        if (!guardado) {
            FbFalhaForcada::Passo(st);
            FComando = TPosse<IStatement>(conexao.Anexo()->prepare(st, transacao.Atual(), 0, sql.toUtf8().constData(),
                                                                   SQL_DIALECT_V6,
                                                                   IStatement::PREPARE_PREFETCH_METADATA));
        }
        // With the metadata prefetched, what follows asks nothing of a server.
        FbFalhaForcada::Passo(st);
        const TPosse<IMessageMetadata> entrada(FComando->getInputMetadata(st));
        FbFalhaForcada::Passo(st);
        const unsigned total = entrada->getCount(st);
        FParametros.resize(total);
        FCapacidadeTexto.resize(total);
        for (unsigned i = 0; i < total; ++i) {
            const unsigned tipo = entrada->getType(st, i) & ~1u;
            FCapacidadeTexto[i] = (tipo == SQL_VARYING || tipo == SQL_TEXT) ? entrada->getLength(st, i) : 0;
        }

        const unsigned tipoComando = FComando->getType(st);
        FLeitura = tipoComando == isc_info_sql_stmt_select;
        // A change of the schema is prepared anew each time, and makes what
        // was kept before it stale.
        FGuardavel = tipoComando != isc_info_sql_stmt_ddl;
        if (!FGuardavel)
            conexao.EsquecerPreparados();
        if (tipoComando != isc_info_sql_stmt_select && tipoComando != isc_info_sql_stmt_select_for_upd) {
            FbFalhaForcada::Passo(st);
            TPosse<IMessageMetadata> saida(FComando->getOutputMetadata(st));
            FbFalhaForcada::Passo(st);
            if (saida->getCount(st) > 0)
                FRetorno.Descrever(conexao, std::move(saida));
        }
    });
    transacao.Confirmar();
}

TComando::TComando(TComando &&outro) noexcept = default;

TComando::~TComando()
{
    if (!FComando)
        return;
    if (FGuardavel) {
        FComando = FConexao->GuardarPreparado(FSql, std::move(FComando));
        if (!FComando)
            return;
    }
    try {
        FbStatus status(FConexao->Biblioteca());
        FComando.Encerrar([&](IStatement *comando) {
            status([&](ThrowStatusWrapper *st) {
                FbFalhaForcada::Passo(st);
                comando->free(st);
            });
        });
    } catch (...) {
        // Its handle released it, which frees it in the engine just the same.
    }
}

TComando::Parametro &TComando::Param(int parametro)
{
    if (parametro < 0 || size_t(parametro) >= FParametros.size())
        throw ErroAgenda(QStringLiteral("Parâmetro %1 inexistente no comando.").arg(parametro + 1));
    Parametro &p = FParametros[size_t(parametro)];
    p.vinculado = true;
    return p;
}

namespace {
// The message layout changes only when a parameter changes kind or a text no
// longer fits; otherwise one layout serves every execution.
void Definir(bool &valida, unsigned &tipo, int &escala, unsigned novoTipo, int novaEscala)
{
    if (tipo != novoTipo || escala != novaEscala)
        valida = false;
    tipo = novoTipo;
    escala = novaEscala;
}
} // namespace

void TComando::Texto(int parametro, const QString &valor)
{
    Parametro &p = Param(parametro);
    Definir(FEntradaValida, p.tipo, p.escala, SQL_VARYING, 0);
    p.nulo = false;
    p.texto = valor.toUtf8();
    // The message carries a text's length in two bytes: a longer text would
    // reach the engine cut short, and be stored so without any error.
    if (p.texto.size() > std::numeric_limits<quint16>::max()) {
        const qsizetype bytes = p.texto.size();
        p.texto.clear();
        p.nulo = true;
        throw ErroAgenda(QStringLiteral("Um texto de %1 bytes excede o limite de %2 bytes de um valor no banco; "
                                        "nada foi gravado.")
                             .arg(bytes)
                             .arg(std::numeric_limits<quint16>::max()));
    }
    if (unsigned(p.texto.size()) > FCapacidadeTexto[size_t(parametro)]) {
        FCapacidadeTexto[size_t(parametro)] = unsigned(p.texto.size());
        FEntradaValida = false;
    }
}

void TComando::Inteiro(int parametro, qint64 valor)
{
    Parametro &p = Param(parametro);
    Definir(FEntradaValida, p.tipo, p.escala, SQL_INT64, 0);
    p.nulo = false;
    p.inteiro = valor;
}

void TComando::Dinheiro(int parametro, qint64 decimilesimos)
{
    Parametro &p = Param(parametro);
    Definir(FEntradaValida, p.tipo, p.escala, SQL_INT64, -4);
    p.nulo = false;
    p.inteiro = decimilesimos;
}

void TComando::Logico(int parametro, bool valor)
{
    Parametro &p = Param(parametro);
    Definir(FEntradaValida, p.tipo, p.escala, SQL_BOOLEAN, 0);
    p.nulo = false;
    p.inteiro = valor ? 1 : 0;
}

void TComando::Data(int parametro, const QDate &valor)
{
    if (!valor.isValid()) {
        Nulo(parametro);
        return;
    }
    Parametro &p = Param(parametro);
    Definir(FEntradaValida, p.tipo, p.escala, SQL_TYPE_DATE, 0);
    p.nulo = false;
    p.inteiro = valor.toJulianDay() - JulianoDoDiaZero;
}

void TComando::Nulo(int parametro)
{
    Param(parametro).nulo = true;
}

IMessageMetadata *TComando::MetadadosEntrada()
{
    if (FEntradaValida)
        return FEntrada.get();
    FbStatus status(FConexao->Biblioteca());
    status([&](ThrowStatusWrapper *st) {
        FbFalhaForcada::Passo(st);
        const TPosse<IMessageMetadata> original(FComando->getInputMetadata(st));
        FbFalhaForcada::Passo(st);
        const TPosse<IMetadataBuilder> construtor(original->getBuilder(st));
        FbFalhaForcada::Passo(st);
        for (unsigned i = 0; i < FParametros.size(); ++i) {
            const Parametro &p = FParametros[i];
            if (p.tipo == 0)
                continue; // only ever NULL: the statement's own type serves
            construtor->setType(st, i, p.tipo | 1u);
            construtor->setScale(st, i, p.escala);
            if (p.tipo == SQL_VARYING) {
                construtor->setCharSet(st, i, CharsetUtf8);
                construtor->setLength(st, i, std::max(FCapacidadeTexto[i], 1u));
            } else if (p.tipo == SQL_INT64) {
                construtor->setLength(st, i, sizeof(qint64));
            } else if (p.tipo == SQL_TYPE_DATE) {
                construtor->setLength(st, i, sizeof(ISC_DATE));
            } else if (p.tipo == SQL_BOOLEAN) {
                construtor->setLength(st, i, 1);
            }
        }
        FbFalhaForcada::Passo(st);
        FEntrada = TPosse<IMessageMetadata>(construtor->getMetadata(st));
        FbFalhaForcada::Passo(st);
        FBufferEntrada.assign(FEntrada->getMessageLength(st), 0);
        FDeslocamentos.resize(FParametros.size());
        FDeslocamentosNulo.resize(FParametros.size());
        for (unsigned i = 0; i < FParametros.size(); ++i) {
            FDeslocamentos[i] = FEntrada->getOffset(st, i);
            FDeslocamentosNulo[i] = FEntrada->getNullOffset(st, i);
        }
    });
    FEntradaValida = true;
    return FEntrada.get();
}

void TComando::PreencherEntrada()
{
    unsigned char *buffer = FBufferEntrada.data();
    for (size_t i = 0; i < FParametros.size(); ++i) {
        const Parametro &p = FParametros[i];
        Escrever<short>(buffer + FDeslocamentosNulo[i], p.nulo ? -1 : 0);
        if (p.nulo)
            continue;
        unsigned char *dado = buffer + FDeslocamentos[i];
        switch (p.tipo) {
        case SQL_VARYING:
            Escrever<unsigned short>(dado, static_cast<unsigned short>(p.texto.size()));
            std::memcpy(dado + 2, p.texto.constData(), size_t(p.texto.size()));
            break;
        case SQL_INT64: Escrever<qint64>(dado, p.inteiro); break;
        case SQL_TYPE_DATE: Escrever<ISC_DATE>(dado, ISC_DATE(p.inteiro)); break;
        case SQL_BOOLEAN: dado[0] = p.inteiro ? FB_TRUE : FB_FALSE; break;
        }
    }
}

IMessageMetadata *TComando::PrepararEntrada()
{
    if (FParametros.empty())
        return nullptr;
    for (size_t i = 0; i < FParametros.size(); ++i)
        if (!FParametros[i].vinculado)
            throw ErroAgenda(QStringLiteral("Parâmetro %1 do comando sem valor: cada execução precisa de todos os "
                                            "valores.")
                                 .arg(i + 1));
    IMessageMetadata *entrada = MetadadosEntrada();
    PreencherEntrada();
    // Every execution binds its own values: none is carried to the next.
    for (Parametro &p : FParametros)
        p.vinculado = false;
    return entrada;
}

unsigned TComando::Executar()
{
    IMessageMetadata *entrada = PrepararEntrada();

    TransacaoAutomatica transacao(*FConexao, FLeitura);
    FbStatus status(FConexao->Biblioteca());
    const unsigned alteradas = status([&](ThrowStatusWrapper *st) {
        FbFalhaForcada::Passo(st);
        FComando->execute(st, transacao.Atual(), entrada, entrada ? FBufferEntrada.data() : nullptr,
                          FRetorno.FMetadados.get(), FRetorno.FMetadados ? FRetorno.FBuffer.data() : nullptr);
        FbFalhaForcada::Passo(st);
        return unsigned(FComando->getAffectedRecords(st));
    });
    transacao.Confirmar();
    return alteradas;
}

TConsulta TComando::Abrir()
{
    IMessageMetadata *entrada = PrepararEntrada();

    TransacaoAutomatica transacao(*FConexao, FLeitura);
    FbStatus status(FConexao->Biblioteca());
    TConsulta consulta;
    status([&](ThrowStatusWrapper *st) {
        FbFalhaForcada::Passo(st);
        consulta.Descrever(*FConexao, TPosse<IMessageMetadata>(FComando->getOutputMetadata(st)));
        FbFalhaForcada::Passo(st);
        consulta.FCursor = TPosse<IResultSet>(FComando->openCursor(st, transacao.Atual(), entrada,
                                                                   entrada ? FBufferEntrada.data() : nullptr,
                                                                   consulta.FMetadados.get(), 0));
    });
    consulta.FTransacaoAutomatica = transacao.Soltar();
    return consulta;
}

// ---------------------------------------------------------------- TConexao

TConsulta TConexao::AbrirConsulta(const QString &sql)
{
    // On a server, through a statement kept for the next time.
    if (FNoServidor) {
        auto comando = std::make_unique<TComando>(*this, sql);
        TConsulta consulta = comando->Abrir();
        consulta.FComandoProprio = std::move(comando);
        return consulta;
    }
    TransacaoAutomatica transacao(*this, true);
    FbStatus status(FBiblioteca);
    TConsulta consulta;
    status([&](ThrowStatusWrapper *st) {
        FbFalhaForcada::Passo(st);
        consulta.FCursor = TPosse<IResultSet>(FAnexo->openCursor(st, transacao.Atual(), 0, sql.toUtf8().constData(),
                                                                 SQL_DIALECT_V6, nullptr, nullptr, nullptr, nullptr,
                                                                 0));
        FbFalhaForcada::Passo(st);
        consulta.Descrever(*this, TPosse<IMessageMetadata>(consulta.FCursor->getMetadata(st)));
    });
    consulta.FTransacaoAutomatica = transacao.Soltar();
    return consulta;
}
