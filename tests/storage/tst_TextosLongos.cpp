// Texts longer than a column holds, or than a statement can carry, are
// refused whole with nothing written; texts that fit come back unchanged.
#include "core/CamposTexto.h"
#include "storage/UsoConexao.h"
#include "core/ErroAgenda.h"
#include "storage/AgendaBanco.h"
#include "storage/DM_Base.h"
#include "storage/firebird/FbBiblioteca.h"
#include "storage/firebird/FbConexao.h"
#include "tests/apoio/BancoDeTeste.h"

#include <QtTest>
#include <functional>

namespace {

// A text of exactly `bytes` UTF-8 bytes, mostly two-byte letters.
QString TextoDeBytes(int bytes)
{
    // In UTF-8 `ç` takes two bytes and `a` one, so 4001 bytes come out as 2000 `ç` and one `a`,
    // which is 2001 characters.
    return QString(bytes / 2, u'ç') + QString(bytes % 2, u'a');
}

// Ties a column's limit to a way of reading and writing it. `campo` is only a pointer, so the
// object it points to must outlive the list.
struct TColuna {
    const TCampoTexto *campo;
    std::function<void(QString &registro)> ler;  // gives the stored text
    std::function<void(const QString &)> gravar; // stores `texto` in the first record
};

// Each text column of appointments, clients and services, written and read
// through the program's own routines on the first record of each list.
QList<std::pair<const char *, TColuna>> Colunas()
{
    // Takes a member of TVisita and returns its reader and writer. Both load the list anew on each
    // call, so a read shows what is stored, not what an earlier call left in memory. `first()`
    // needs at least one stored record.
    const auto atendimento = [](QString TVisita::*campo) {
        return std::pair{std::function<void(QString &)>([campo](QString &t) {
                             TVisitas v;
                             CarregarAtendimentos(v);
                             t = v.first().*campo;
                         }),
                         std::function<void(const QString &)>([campo](const QString &t) {
                             TVisitas v;
                             CarregarAtendimentos(v);
                             // The change is made in a local list; if saving throws, that list is
                             // dropped and the next read starts from the database.
                             v.first().*campo = t;
                             GravarAtendimentos(v);
                         })};
    };
    const auto cliente = [](QString TCliente::*campo) {
        return std::pair{std::function<void(QString &)>([campo](QString &t) {
                             TClientes c;
                             CarregarClientes(c);
                             t = c.first().*campo;
                         }),
                         std::function<void(const QString &)>([campo](const QString &t) {
                             TClientes c;
                             CarregarClientes(c);
                             c.first().*campo = t;
                             GravarClientes(c);
                         })};
    };
    QList<std::pair<const char *, TColuna>> colunas;
    // `par` holds the reader first and the writer second, the order of the fields in TColuna.
    const auto incluir = [&](const char *nome, const TCampoTexto &campo, auto par) {
        colunas.append({nome, TColuna{&campo, par.first, par.second}});
    };
    incluir("atendimento.Cliente", CamposTexto::ClienteDoAtendimento, atendimento(&TVisita::Cliente));
    incluir("atendimento.Telefone", CamposTexto::TelefoneDoAtendimento, atendimento(&TVisita::Telefone));
    incluir("atendimento.Servico", CamposTexto::ServicoDoAtendimento, atendimento(&TVisita::Servico));
    incluir("atendimento.Endereco", CamposTexto::EnderecoDoAtendimento, atendimento(&TVisita::Endereco));
    incluir("atendimento.Relato", CamposTexto::Relato, atendimento(&TVisita::Relato));
    incluir("atendimento.Motivo", CamposTexto::MotivoCancelamento, atendimento(&TVisita::MotivoCancelamento));
    incluir("cliente.Nome", CamposTexto::NomeCliente, cliente(&TCliente::Nome));
    incluir("cliente.Telefone", CamposTexto::TelefoneCliente, cliente(&TCliente::Telefone));
    incluir("cliente.Endereco", CamposTexto::EnderecoCliente, cliente(&TCliente::Endereco));
    incluir("servico.Nome", CamposTexto::NomeServico,
            std::pair{std::function<void(QString &)>([](QString &t) {
                          TServicos s;
                          CarregarServicos(s);
                          t = s.first().Nome;
                      }),
                      std::function<void(const QString &)>([](const QString &t) {
                          TServicos s;
                          CarregarServicos(s);
                          s.first().Nome = t;
                          GravarServicos(s);
                      })});
    return colunas;
}

} // namespace

class TesteTextosLongos : public QObject {
    Q_OBJECT

    BancoDeTeste FBanco;

private slots:
    void initTestCase() { FBanco.Abrir(); }
    void cleanupTestCase() { FbBiblioteca::EncerrarTodas(); }

    // Qt Test runs the `_data` slot first and then calls the slot of the same name once for each
    // row.
    void textoCabeInteiroOuERecusado_data();
    void textoCabeInteiroOuERecusado();
    void comandoNuncaEncurtaUmTexto();
};

void TesteTextosLongos::textoCabeInteiroOuERecusado_data()
{
    QTest::addColumn<int>("coluna");
    QTest::addColumn<QString>("texto");
    const auto colunas = Colunas();
    for (int c = 0; c < colunas.size(); ++c) {
        // The row carries only the index `c`. The test builds the list again and looks the column
        // up there, so Colunas() must keep the same order on each call.
        const auto &[nome, coluna] = colunas[c];
        // 65535 is the largest length that 16 bits hold. Cut to 16 bits, 65536 would become 0 and
        // 70000 would become 4464.
        for (int bytes : {4000, 4001, 65535, 65536, 70000})
            QTest::addRow("%s %d bytes", nome, bytes) << c << TextoDeBytes(bytes);
        // The limit counts characters, not bytes: limite - 1 letters `é` and one `€` make exactly
        // `limite`.
        const int limite = coluna.campo->Caracteres;
        // At the limit and one past it, in letters of two, three and four bytes.
        QTest::addRow("%s no limite", nome) << c << QString(limite - 1, u'é') + QStringLiteral("€");
        QTest::addRow("%s um além", nome) << c << QString(limite - 1, u'é') + QStringLiteral("€𝄞");
        // The QString constructor repeats a single QChar, while `𝄞` needs two. So a half is
        // repeated `limite` times and each one is replaced by the whole sign, giving `limite`
        // characters in twice as many QChars.
        QTest::addRow("%s no limite, fora do plano básico", nome) << c << QString(limite, QChar(0xD834)).replace(
            QChar(0xD834), QStringLiteral("𝄞"));
    }
}

void TesteTextosLongos::textoCabeInteiroOuERecusado()
{
    QFETCH(int, coluna);
    QFETCH(QString, texto);
    const TColuna col = Colunas()[coluna].second;
    QString antes;
    // Earlier rows may have left their text in this column, so the value to expect after a refusal
    // is read just before the attempt.
    col.ler(antes);

    // `texto.size()` would not do here, because it counts `𝄞` as two.
    const bool cabe = ContarCaracteres(texto) <= col.campo->Caracteres;
    try {
        col.gravar(texto);
        QVERIFY2(cabe, "um texto longo demais foi aceito");
    } catch (const ErroAgenda &erro) {
        // A refusal is right only for a text over the limit, and its message must name the field.
        QVERIFY2(!cabe, erro.what());
        QVERIFY(QString::fromUtf8(erro.what()).contains(col.campo->Nome));
    }
    QString depois;
    col.ler(depois);
    // Sizes are compared first, so a shortened text fails with two plain numbers instead of two
    // very long strings.
    QCOMPARE(depois.size(), cabe ? texto.size() : antes.size());
    QCOMPARE(depois, cabe ? texto : antes);
}

// Below the columns' own check, the statement layer either carries a text
// whole or refuses it; it never sends a shortened length.
void TesteTextosLongos::comandoNuncaEncurtaUmTexto()
{
    for (int bytes : {32765, 65535, 65536, 70000}) {
        // Each size gets its own connection, so a refused statement has no bearing on the next
        // size.
        auto conexao = NovaConexao();
        try {
            // The server itself counts the bytes it received, so a text shortened on the way shows
            // up as a smaller number. RDB$DATABASE holds one row, which gives one answer.
            TComando comando = conexao->Preparar(QStringLiteral(
                "SELECT OCTET_LENGTH(CAST(? AS BLOB SUB_TYPE TEXT CHARACTER SET UTF8)) FROM RDB$DATABASE"));
            comando.Texto(0, TextoDeBytes(bytes));
            TConsulta consulta = comando.Abrir();
            QVERIFY(consulta.Proxima());
            QCOMPARE(consulta.Inteiro(0), bytes);
        } catch (const ErroAgenda &) {
            // Up to 65535 bytes a refusal is a failure. Above that both outcomes pass: the whole
            // length counted by the server, or an ErroAgenda.
            QVERIFY2(bytes > 65535, "um texto que cabe na mensagem foi recusado");
        }
    }
}

QTEST_GUILESS_MAIN(TesteTextosLongos)
#include "tst_TextosLongos.moc"
