#include "core/AlvoConexao.h"
#include "core/ArquivoConexao.h"
#include "core/ErroAgenda.h"

#include <QTemporaryDir>
#include <QtTest>

namespace {

const QString Exemplo = QStringLiteral("Informe o endereço do servidor como nome, nome/porta ou inet://nome:porta.");
const QString PortaInvalida = QStringLiteral("A porta do servidor deve ser um número de 1 a 65535.");

// Returns the refusal's sentence, or an empty text when the address was accepted. On a throw the
// assignment never happens, so endereco keeps what the caller put in it; that is why refused rows
// expect an empty host and port 0.
QString Ler(const QString &texto, TEnderecoServidor &endereco)
{
    try {
        endereco = LerEnderecoServidor(texto);
    } catch (const ErroAgenda &erro) {
        return erro.Mensagem();
    }
    return {};
}

// The file is closed when saida goes out of scope, so the content is on disk before the caller
// reads it back.
void Escrever(const QString &arquivo, const QByteArray &conteudo)
{
    QFile saida(arquivo);
    QVERIFY(saida.open(QIODevice::WriteOnly));
    saida.write(conteudo);
}

} // namespace

class TesteAlvoConexao : public QObject {
    Q_OBJECT

private slots:
    void enderecos_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("host");
        QTest::addColumn<int>("porta");
        QTest::addColumn<QString>("erro");
        QTest::newRow("nome") << " recepcao.local " << "recepcao.local" << 0 << QString();
        QTest::newRow("nome/porta") << "192.168.0.10/3051" << "192.168.0.10" << 3051 << QString();
        QTest::newRow("inet com porta") << "inet://servidor:3052" << "servidor" << 3052 << QString();
        // The scheme is matched in any case and a lone final slash is dropped. Port 0 stands for
        // "none given".
        QTest::newRow("inet sem porta, barra final") << "INET://servidor/" << "servidor" << 0 << QString();
        QTest::newRow("IPv6 entre colchetes") << "inet://[fe80::1]:3050" << "fe80::1" << 3050 << QString();
        QTest::newRow("IPv6 com barra") << "[::1]/3050" << "::1" << 3050 << QString();
        QTest::newRow("vazio") << "  " << QString() << 0 << Exemplo;
        QTest::newRow("dois-pontos fora do inet") << "servidor:3050" << QString() << 0 << Exemplo;
        // The refusal is about the port because "3050/agenda", what follows the first slash, is
        // not a number.
        QTest::newRow("caminho junto") << "servidor/3050/agenda" << QString() << 0 << PortaInvalida;
        QTest::newRow("porta zero") << "servidor/0" << QString() << 0 << PortaInvalida;
        // One above the highest port, 65535.
        QTest::newRow("porta grande demais") << "inet://servidor:65536" << QString() << 0 << PortaInvalida;
        QTest::newRow("espaço no nome") << "meu servidor" << QString() << 0 << Exemplo;
        QTest::newRow("colchete sem fim") << "inet://[::1:3050" << QString() << 0 << Exemplo;
        // Without brackets the colons of the address cannot be told from the one before the port.
        QTest::newRow("IPv6 sem colchetes") << "inet://::1:3050" << QString() << 0 << Exemplo;
    }

    void enderecos()
    {
        QFETCH(QString, texto);
        QFETCH(QString, host);
        QFETCH(int, porta);
        QFETCH(QString, erro);
        TEnderecoServidor endereco;
        QCOMPARE(Ler(texto, endereco), erro);
        QCOMPARE(endereco.Host, host);
        QCOMPARE(endereco.Porta, porta);
        if (erro.isEmpty()) {
            // What the program writes back reads as the same address.
            TEnderecoServidor relido;
            QCOMPARE(Ler(TextoEndereco(endereco), relido), QString());
            QCOMPARE(relido.Host, host);
            QCOMPARE(relido.Porta, porta);
        }
    }

    void cadeiaEDescricao_data()
    {
        QTest::addColumn<QString>("endereco");
        QTest::addColumn<QString>("cadeia");
        QTest::addColumn<QString>("descricao");
        QTest::newRow("porta padrão") << "servidor" << "inet://servidor/agenda" << "servidor:agenda";
        // The connection string puts a colon before the port, the description a slash, since there
        // the colon introduces the database.
        QTest::newRow("porta própria") << "servidor/3051" << "inet://servidor:3051/agenda" << "servidor/3051:agenda";
        QTest::newRow("IPv6") << "[::1]/3051" << "inet://[::1]:3051/agenda" << "[::1]/3051:agenda";
    }

    void cadeiaEDescricao()
    {
        QFETCH(QString, endereco);
        QFETCH(QString, cadeia);
        QFETCH(QString, descricao);
        TAlvoConexao alvo;
        alvo.Endereco = LerEnderecoServidor(endereco);
        alvo.Banco = QStringLiteral("agenda");
        QCOMPARE(alvo.CadeiaConexao(), cadeia);
        QCOMPARE(alvo.Descricao(), descricao);
    }

    // The file keeps the choice and never the password.
    void arquivoSemSenha()
    {
        QTemporaryDir pasta;
        // A folder without the file gives an empty optional, not an error.
        QVERIFY(!LerArquivoConexao(pasta.path()));
        TAlvoConexao alvo;
        alvo.Endereco = {QStringLiteral("servidor"), 3051};
        // The name carries a semicolon, which can start a comment in INI text, plus a space and an
        // accent; all must survive the round trip.
        alvo.Banco = QStringLiteral("/srv/firebird/Agenda; clínica.fdb");
        alvo.Usuario = QStringLiteral("RECEPCAO");
        alvo.Senha = QStringLiteral("segredo-da-recepcao");
        alvo.Criptografia = TCriptografiaCanal::Exigida;
        GravarArquivoConexao(pasta.path(), alvo);

        QFile arquivo(pasta.filePath(QStringLiteral("Conexao.ini")));
        QVERIFY(arquivo.open(QIODevice::ReadOnly));
        // Searching the raw bytes finds the password under whatever key it might be written.
        QVERIFY(!arquivo.readAll().contains("segredo"));
        const std::optional<TAlvoConexao> lido = LerArquivoConexao(pasta.path());
        QVERIFY(lido);
        // One comparison covers host, port and database together.
        QCOMPARE(lido->CadeiaConexao(), alvo.CadeiaConexao());
        QCOMPARE(lido->Usuario, alvo.Usuario);
        QCOMPARE(lido->Senha, QString());
        QCOMPARE(lido->Criptografia, TCriptografiaCanal::Exigida);

        RemoverArquivoConexao(pasta.path());
        QVERIFY(!LerArquivoConexao(pasta.path()));
        // Removing a file that is already gone must not throw.
        RemoverArquivoConexao(pasta.path());
    }

    void arquivoInvalido_data()
    {
        QTest::addColumn<QByteArray>("conteudo");
        QTest::addColumn<QString>("motivo");
        QTest::newRow("sem endereço") << QByteArray("[Servidor]\nBanco=agenda\n")
                                      << "não traz um endereço de servidor válido";
        QTest::newRow("sem banco") << QByteArray("[Servidor]\nEndereco=servidor\n")
                                   << "não diz qual banco usar no servidor";
        QTest::newRow("criptografia desconhecida")
            << QByteArray("[Servidor]\nEndereco=servidor\nBanco=agenda\nCriptografia=talvez\n")
            << "traz uma criptografia que não é ativada, exigida nem desativada";
        // Each field as long as its bound allows, and one character more.
        QTest::newRow("endereço de 10 MB") << "[Servidor]\nEndereco=" + QByteArray(10 << 20, 'a') + "\nBanco=agenda\n"
                                           << "não traz um endereço de servidor válido";
        QTest::newRow("nome de servidor de 254") << "[Servidor]\nEndereco=" + QByteArray(254, 'a') + "\nBanco=agenda\n"
                                                 << "não traz um endereço de servidor válido";
        QTest::newRow("banco de 256") << "[Servidor]\nEndereco=servidor\nBanco=" + QByteArray(256, 'b') + '\n'
                                      << "traz um banco com mais de 255 caracteres";
        QTest::newRow("usuário de 32") << "[Servidor]\nEndereco=servidor\nBanco=agenda\nUsuario=" + QByteArray(32, 'U') +
                                              '\n'
                                       << "traz um usuário com mais de 31 caracteres";
    }

    void arquivoNoLimite()
    {
        QTemporaryDir pasta;
        Escrever(pasta.filePath(QStringLiteral("Conexao.ini")),
                 "[Servidor]\nEndereco=inet://" + QByteArray(253, 'a') + ":3050\nBanco=" + QByteArray(255, 'b') +
                     "\nUsuario=" + QByteArray(31, 'U') + '\n');
        const std::optional<TAlvoConexao> alvo = LerArquivoConexao(pasta.path());
        QVERIFY(alvo);
        QCOMPARE(alvo->Endereco.Host.size(), 253);
        QCOMPARE(alvo->Banco.size(), 255);
        QCOMPARE(alvo->Usuario.size(), 31);
    }

    void arquivoInvalido()
    {
        QFETCH(QByteArray, conteudo);
        QFETCH(QString, motivo);
        QTemporaryDir pasta;
        const QString arquivo = pasta.filePath(QStringLiteral("Conexao.ini"));
        Escrever(arquivo, conteudo);
        // Stays empty if nothing is thrown, and the comparison below then fails.
        QString recusa;
        try {
            LerArquivoConexao(pasta.path());
        } catch (const ErroAgenda &erro) {
            recusa = erro.Mensagem();
        }
        // Passing both texts to one arg call keeps a percent sign in the path from being taken as
        // a placeholder.
        QCOMPARE(recusa, QStringLiteral("O arquivo de conexão %1 %2; corrija-o em Configurações, Conectar a um "
                                        "servidor, ou apague-o para usar o banco local.")
                             .arg(arquivo, motivo));
    }
};

QTEST_GUILESS_MAIN(TesteAlvoConexao)
#include "tst_AlvoConexao.moc"
