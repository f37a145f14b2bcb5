#include "atualizacao/ControleAtualizacao.h"
#include "atualizacao/DataHoraDos.h"
#include "atualizacao/VersaoAtualizacao.h"

#include <QTemporaryDir>
#include <QtTest>

// Lets a test column hold an optional error, where no value means that the text is accepted.
Q_DECLARE_METATYPE(std::optional<TEvUpdateError>)

class tst_ControleAtualizacao : public QObject {
    Q_OBJECT

private slots:
    void VersaoMaisNova_data()
    {
        QTest::addColumn<QString>("anunciada");
        QTest::addColumn<QString>("atual");
        QTest::addColumn<bool>("nova");
        // Compared as text, 10 would sort before 9 and the update would be missed.
        QTest::newRow("quarta parte, numérica e não textual") << "2.0.0.10"
                                                              << "2.0.0.9" << true;
        // 2 against 1 settles it, although the later parts are all smaller.
        QTest::newRow("primeira diferença decide") << "2.0.0.0"
                                                   << "1.9.9.9" << true;
        QTest::newRow("mais antiga") << "1.0.0.1"
                                     << "1.0.0.2" << false;
        QTest::newRow("igual") << "1.0.0.1"
                               << "1.0.0.1" << false;
        QTest::newRow("três partes") << "2.0.0"
                                     << "1.0.0.1" << false;
        QTest::newRow("cinco partes") << "2.0.0.0.0"
                                      << "1.0.0.1" << false;
        QTest::newRow("parte não numérica") << "2.0.0.x"
                                            << "1.0.0.1" << false;
        // The first three parts are equal, so the x decides. Compared as text it would sort after
        // 9 and look newer.
        QTest::newRow("não numérica com o resto igual") << "2.0.0.x"
                                                        << "2.0.0.9" << false;
        // Qt's number conversion accepts a leading sign, so a part that merely converts is not
        // enough: +2 would become 2 and win.
        QTest::newRow("sinal") << "+2.0.0.0"
                               << "1.0.0.1" << false;
        QTest::newRow("negativa") << "1.0.0.-1"
                                  << "1.0.0.0" << false;
        QTest::newRow("parte vazia") << "2..0.0"
                                     << "1.0.0.1" << false;
        // Without a known installed version, nothing counts as newer.
        QTest::newRow("versão atual vazia") << "2.0.0.0"
                                            << "" << false;
        // Twenty nines exceed the largest unsigned 64-bit number, about 1.8 * 10^19. The part must
        // be refused, not wrapped or clipped.
        QTest::newRow("números enormes") << "99999999999999999999.0.0.0"
                                         << "1.0.0.0" << false;
    }
    void VersaoMaisNova()
    {
        QFETCH(QString, anunciada);
        QFETCH(QString, atual);
        QFETCH(bool, nova);
        // The test method hides the free function of the same name, so the leading :: is needed to
        // reach it.
        QCOMPARE(::VersaoMaisNova(anunciada, atual), nova);
    }

    // Fewer than five lines give ueInvalidControlFile. Text with enough lines but a missing or
    // unacceptable field gives ueControlFile, as do binary and oversized content.
    void LerControle_data()
    {
        QTest::addColumn<QByteArray>("texto");
        QTest::addColumn<std::optional<TEvUpdateError>>("erro");
        QTest::addColumn<QString>("informacoes");
        const std::optional<TEvUpdateError> ok;
        QTest::newRow("LF") << QByteArray("FileName=Quadrivo\nVersion=2.0.0.10\nSize=1234\nPkgSize=900\n"
                                          "Datetime=1500000000\nInformations:\nLinha 1\nLinha 2\n")
                            << ok << "Linha 1\nLinha 2";
        // Exactly five lines, the fewest accepted. The fields may come in any order, and
        // Informations may be absent.
        QTest::newRow("CR LF, outra ordem, sem informações")
            << QByteArray("Datetime=1500000000\r\nPkgSize=900\r\nSize=1234\r\nVersion=2.0.0.10\r\n"
                          "FileName=Quadrivo\r\n")
            << ok << "";
        // After Informations everything is free text, so PkgSize=1 lands in the notes and the size
        // stays 900. Before it, unknown lines are skipped and spaces around names and values
        // dropped.
        QTest::newRow("linhas desconhecidas e espaços")
            << QByteArray("; canal estável\n FileName = Quadrivo \nVersion=2.0.0.10\nSize=1234\nPkgSize=900\n"
                          "Datetime=1500000000\nInformations:\nPkgSize=1\n")
            << ok << "PkgSize=1";
        QTest::newRow("menos de cinco linhas")
            << QByteArray("FileName=Quadrivo\nVersion=2.0.0.10\nSize=1234\nPkgSize=900\n")
            << std::optional(ueInvalidControlFile) << "";
        QTest::newRow("vazio") << QByteArray() << std::optional(ueInvalidControlFile) << "";
        QTest::newRow("falta Size")
            << QByteArray("FileName=Quadrivo\nVersion=2.0.0.10\nPkgSize=900\nDatetime=1\nInformations:\n")
            << std::optional(ueControlFile) << "";
        // The late Size line belongs to the notes, so the field counts as missing.
        QTest::newRow("Size depois de Informations")
            << QByteArray("FileName=Quadrivo\nVersion=2.0.0.10\nPkgSize=900\nDatetime=1\nInformations:\n"
                          "Size=1234\n")
            << std::optional(ueControlFile) << "";
        QTest::newRow("Size negativo") << QByteArray(
                                              "FileName=Quadrivo\nVersion=2.0.0.10\nSize=-1\nPkgSize=900\nDatetime=1\n")
                                       << std::optional(ueControlFile) << "";
        QTest::newRow("PkgSize além de 64 bits")
            << QByteArray("FileName=Quadrivo\nVersion=2.0.0.10\nSize=1\nPkgSize=99999999999999999999\n"
                          "Datetime=1\n")
            << std::optional(ueControlFile) << "";
        // 4294967296 is 2^32, one more than 32 bits can hold.
        QTest::newRow("Datetime além de 32 bits")
            << QByteArray("FileName=Quadrivo\nVersion=2.0.0.10\nSize=1\nPkgSize=9\nDatetime=4294967296\n")
            << std::optional(ueControlFile) << "";
        // The name becomes a path under tmp/, and a folder part would lead out of it.
        QTest::newRow("FileName com pasta")
            << QByteArray("FileName=../Quadrivo\nVersion=2.0.0.10\nSize=1\nPkgSize=9\nDatetime=1\n")
            << std::optional(ueControlFile) << "";
        // The five fields are good; the zero byte at the end is enough for a refusal.
        QTest::newRow("binário")
            << QByteArray("FileName=Quadrivo\nVersion=2.0.0.10\nSize=1\nPkgSize=9\nDatetime=1\n").append('\0')
            << std::optional(ueControlFile) << "";
        QTest::newRow("grande demais") << QByteArray(TamanhoMaximoControle + 1, '\n') << std::optional(ueControlFile)
                                       << "";
    }
    void LerControle()
    {
        QFETCH(QByteArray, texto);
        QFETCH(std::optional<TEvUpdateError>, erro);
        QFETCH(QString, informacoes);
        TControleAtualizacao controle;
        QCOMPARE(LerControleAtualizacao(texto, controle), erro);
        if (erro)
            return;
        // The accepted rows describe the same release, so these values are fixed and only the
        // notes vary by row.
        QCOMPARE(controle.FileName, QStringLiteral("Quadrivo"));
        QCOMPARE(controle.Version, QStringLiteral("2.0.0.10"));
        QCOMPARE(controle.Size, 1234);
        QCOMPARE(controle.PkgSize, 900);
        QCOMPARE(controle.Datetime, 1500000000u);
        QCOMPARE(controle.Informacoes, informacoes);
    }

    // A huge file is refused after reading one block over the limit.
    void ArquivoEnorme()
    {
        QTemporaryDir pasta;
        QFile arquivo(pasta.filePath(QStringLiteral("quadrivo.inf")));
        QVERIFY(arquivo.open(QIODevice::WriteOnly));
        arquivo.write("FileName=Quadrivo\nVersion=2.0.0.10\nSize=1\nPkgSize=9\nDatetime=1\nInformations:\n");
        // The cast comes before the shift because 8 << 30 is 2^33, too large for a 32-bit int. The
        // file starts with valid fields, so only its size can cause the refusal.
        QVERIFY(arquivo.resize(qint64(8) << 30)); // sparse: 8 GiB that nobody could hold in memory
        arquivo.close();
        TControleAtualizacao controle;
        QCOMPARE(LerArquivoControle(arquivo.fileName(), controle), std::optional(ueControlFile));
    }

    void DataHoraDos()
    {
        const QDateTime momento(QDate(2026, 12, 15), QTime(9, 30, 41));
        // The date fills the high 16 bits: years since 1980 (46), month and day. The time fills
        // the low 16: hour, minute and seconds halved, so 41 becomes 20.
        QCOMPARE(::DataHoraDos(momento), (46u << 9 | 12u << 5 | 15u) << 16 | (9u << 11 | 30u << 5 | 20u));
        // Seconds are kept in steps of two, so two seconds is the smallest difference sure to
        // show.
        QVERIFY(::DataHoraDos(momento.addSecs(2)) > ::DataHoraDos(momento));

        // Past the end of 32-bit seconds the stamp goes on in order.
        const QDateTime fim32(QDate(2038, 1, 19), QTime(3, 14, 8));
        QCOMPARE(::DataHoraDos(fim32), (58u << 9 | 1u << 5 | 19u) << 16 | (3u << 11 | 14u << 5 | 4u));
        QVERIFY(::DataHoraDos(fim32) > ::DataHoraDos(fim32.addSecs(-2)));
        // The day sits above the time in the number, so noon on the 29th outranks the last seconds
        // of the 28th. The leap day must keep its place.
        QVERIFY(::DataHoraDos(QDateTime(QDate(2028, 2, 29), QTime(12, 0))) >
                ::DataHoraDos(QDateTime(QDate(2028, 2, 28), QTime(23, 59, 58))));
    }
};

QTEST_GUILESS_MAIN(tst_ControleAtualizacao)
#include "tst_ControleAtualizacao.moc"
