#include "forms/Rel_DadosCliente.h"

#include "core/DataCurta.h"
#include "core/Preco.h"
#include "core/Relogio.h"

namespace {

const QString Quebra = QStringLiteral("\r\n");
const QString Separador = QStringLiteral("  |  ");

// "Rótulo: valor", or "Rótulo: —" for an empty value, so that an empty field
// reads as empty and not as missing.
QString Campo(const QString &rotulo, const QString &valor)
{
    return rotulo + QStringLiteral(": ") + (valor.isEmpty() ? QStringLiteral("—") : valor);
}

// Exclusion is tested first: a deleted client may still carry the active flag, and must not be
// listed as active.
QString SituacaoCadastro(const TCliente &c)
{
    if (c.Excluido)
        return QStringLiteral("Excluído");
    return c.Ativo ? QStringLiteral("Ativo") : QStringLiteral("Inativo");
}

QString BlocoCadastro(const TDadosDoCliente &dados)
{
    const TCliente &c = dados.Cliente;
    return QStringList{QStringLiteral("CADASTRO (código %1)").arg(c.ID),
                       Campo(QStringLiteral("Nome"), c.Nome),
                       Campo(QStringLiteral("Telefone"), c.Telefone),
                       Campo(QStringLiteral("Endereço"), c.Endereco),
                       Campo(QStringLiteral("Município"), dados.Municipio),
                       Campo(QStringLiteral("Situação"), SituacaoCadastro(c)),
                       Campo(QStringLiteral("Lembretes por mensagem"), TextoDoConsentimento(c.Consentimento))}
        .join(Quebra);
}

QString BlocoAtendimento(const TDadosDoCliente &dados, const TVisita &v)
{
    QStringList linhas{DataCurta(v.Dia) + QStringLiteral("  ") + FormatarHora(v.Inicio) + QStringLiteral(" – ") +
                           FormatarHora(v.Fim) + Separador + v.Servico + Separador + TextoDoEstado(v.Estado),
                       Campo(QStringLiteral("Local"), TextoDoTipo(v.TipoAtendimento)) +
                           (v.Endereco.isEmpty() ? QString() : Separador + v.Endereco),
                       Campo(QStringLiteral("Cliente no atendimento"), v.Cliente) +
                           (v.Telefone.isEmpty() ? QString() : Separador + v.Telefone),
                       Campo(QStringLiteral("Confirmação"), TextoDaConfirmacao(v.Confirmacao))};
    if (const QString profissional = ProfissionalDoAtendimento(dados, v); !profissional.isEmpty())
        linhas.insert(1, Campo(QStringLiteral("Profissional"), profissional));
    if (v.TemHorarioReal)
        linhas << Campo(QStringLiteral("Horário real"),
                        FormatarHora(v.InicioReal) + QStringLiteral(" – ") + FormatarHora(v.FimReal));
    linhas << Campo(QStringLiteral("Registro do atendimento"), v.Relato);
    if (v.Estado == Cancelado || !v.MotivoCancelamento.isEmpty())
        linhas << Campo(QStringLiteral("Motivo do cancelamento"), v.MotivoCancelamento);
    if (v.Pagamento.Registrado)
        linhas << Campo(QStringLiteral("Valor cobrado"),
                        (ValorAdmissivel(v.Pagamento.Valor) ? QStringLiteral("R$ ") + TextoPrecoGrade(v.Pagamento.Valor)
                                                            : TextoValorInvalido) +
                            QStringLiteral(" (") + TextoDaForma(v.Pagamento.Forma) + u')');
    if (v.Serie.Serie != 0)
        linhas << Campo(QStringLiteral("Série"),
                        QStringLiteral("%1 de %2").arg(v.Serie.Lugar()).arg(v.Serie.DeQuantos()));
    return linhas.join(Quebra);
}

QString BlocoEspera(const TEntradaEspera &e)
{
    QStringList dias;
    for (int dia = 1; dia <= 7; ++dia)
        if (ContemDia(e.Dias, dia))
            dias << NomeDiaSemana[dia];
    QString periodo = dias.join(QStringLiteral(", ")) + QStringLiteral(" · ") +
                      TextoPeriodoEspera[e.Periodo >= peQualquer && e.Periodo <= peTarde ? e.Periodo : peQualquer];
    if (e.De.isValid())
        periodo += QStringLiteral(" · de ") + DataCurta(e.De);
    if (e.Ate.isValid())
        periodo += QStringLiteral(" · até ") + DataCurta(e.Ate);
    return QStringList{QStringLiteral("Na lista desde ") + e.Criada.toString(QStringLiteral("dd/MM/yyyy HH:mm")) +
                           Separador + e.Servico,
                       Campo(QStringLiteral("Quando"), periodo), Campo(QStringLiteral("Observação"), e.Observacao)}
        .join(Quebra);
}

// Picks the heading by count: 0 gives `nenhum`, 1 gives `um` as it stands, and 5 fills the marker
// of `varios`, as in "ATENDIMENTOS (5)". Only `varios` may hold a marker.
QString Contagem(qsizetype n, const QString &um, const QString &varios, const QString &nenhum)
{
    if (n == 0)
        return nenhum;
    return n == 1 ? um : varios.arg(n);
}

} // namespace

TfRelDadosCliente::TfRelDadosCliente(QObject *dono) : TfRelatorioBase(dono)
{
    lblCliente.Nome = QStringLiteral("lblCliente");
    MontarCabecalho(bandaCabecalho, lblTitulo, QStringLiteral("Dados do cliente"), lblCliente);
    memBloco.Nome = QStringLiteral("memBloco");
    bandaBloco.Nome = QStringLiteral("bandaBloco");
    // The memo is 16 high, room for about one line of text; longer blocks stretch the band when it
    // is laid out.
    MontarDetalhe(bandaBloco, memBloco, 16, 28);
}

void TfRelDadosCliente::Carregar(const TDadosDoCliente &dados)
{
    PrepararRodape();
    const qint32 id = dados.Cliente.ID;
    lblCliente.Texto = QStringLiteral("Cliente %1 · tudo o que a agenda guarda sobre ele em %2")
                           .arg(id)
                           .arg(Relogio::Agora().toString(QStringLiteral("dd/MM/yyyy HH:mm")));
    FTitulo = QStringLiteral("Dados do cliente %1").arg(id);
    FArquivoProposto = FTitulo + QStringLiteral(".pdf");

    FBlocos.clear();
    FBlocos << BlocoCadastro(dados);
    FBlocos << Contagem(dados.Atendimentos.size(), QStringLiteral("ATENDIMENTOS (1)"),
                        QStringLiteral("ATENDIMENTOS (%1)"), QStringLiteral("ATENDIMENTOS: nenhum registrado."));
    for (const TVisita &v : dados.Atendimentos)
        FBlocos << BlocoAtendimento(dados, v);
    FBlocos << Contagem(dados.Esperas.size(), QStringLiteral("LISTA DE ESPERA (1)"),
                        QStringLiteral("LISTA DE ESPERA (%1)"), QStringLiteral("LISTA DE ESPERA: nenhuma entrada."));
    for (const TEntradaEspera &e : dados.Esperas)
        FBlocos << BlocoEspera(e);
}

bool TfRelDadosCliente::LerDetalhe()
{
    if (FIndice >= FBlocos.size())
        return false;
    // Copied into the shared memo label, which holds one block at a time.
    memBloco.Texto = FBlocos[FIndice];
    ++FIndice;
    return true;
}
