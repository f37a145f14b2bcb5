#include "core/Permissoes.h"

#include <QtTest>

// Which menu items a login is refused, and the tip that says why.
class tst_Permissoes : public QObject {
    Q_OBJECT

private slots:
    void recusa_data()
    {
        QTest::addColumn<bool>("recepcao");
        QTest::addColumn<bool>("backupPermitido");
        QTest::addColumn<TItemRestrito>("item");
        QTest::addColumn<QString>("recusa");

        const QString dono = QStringLiteral("Só o dono da agenda pode usar este item.");
        const QString servidor = QStringLiteral("O servidor só faz o backup para o dono do banco e para o "
                                                "administrador do servidor (SYSDBA); o papel QUADRIVO_DONO não dá "
                                                "esse direito.");
        QTest::newRow("dono: dias e horários") << false << true << TItemRestrito::DiasHorarios << QString();
        QTest::newRow("dono: backup") << false << true << TItemRestrito::Backup << QString();
        QTest::newRow("dono sem backup no servidor: backup") << false << false << TItemRestrito::Backup << servidor;
        QTest::newRow("dono sem backup no servidor: pasta") << false << false << TItemRestrito::PastaBackup
                                                            << QString();
        QTest::newRow("dono sem backup no servidor: aparência") << false << false << TItemRestrito::Aparencia
                                                                << QString();
        for (const auto &[item, nome] : {std::pair{TItemRestrito::DiasHorarios, "dias e horários"},
                                         std::pair{TItemRestrito::ParametrosOperacionais, "parâmetros"},
                                         std::pair{TItemRestrito::DadosEmpresa, "dados da empresa"},
                                         std::pair{TItemRestrito::Backup, "backup"},
                                         std::pair{TItemRestrito::PastaBackup, "pasta de backups"},
                                         std::pair{TItemRestrito::Aparencia, "aparência"},
                                         std::pair{TItemRestrito::Profissionais, "profissionais"},
                                         std::pair{TItemRestrito::AgendamentoOnline, "agendamento online"}})
            QTest::addRow("recepção: %s", nome) << true << true << item << dono;
        // The reception's sentence covers a backup the server refuses too.
        QTest::newRow("recepção sem backup no servidor: backup") << true << false << TItemRestrito::Backup << dono;
    }

    void recusa()
    {
        QFETCH(bool, recepcao);
        QFETCH(bool, backupPermitido);
        QFETCH(TItemRestrito, item);
        QFETCH(QString, recusa);
        const TPermissoes permissoes{.Recepcao = recepcao, .BackupPermitido = backupPermitido};
        QCOMPARE(permissoes.Recusa(item), recusa);
    }
};

QTEST_GUILESS_MAIN(tst_Permissoes)
#include "tst_Permissoes.moc"
