#include "core/Profissional.h"

#include "core/RegrasCadastro.h"

qint16 LimitarCorProfissional(qint32 cor)
{
    return cor >= 0 && cor < QuantidadeCoresProfissional ? qint16(cor) : qint16(0);
}

TExpediente ExpedienteDe(const TDisponibilidade &d)
{
    return {d.Dias, d.Abertura, d.Fechamento, d.InicioPausa, d.FimPausa, d.Pausa};
}

const TProfissional *ProfissionalDe(const TProfissionais &profissionais, qint32 id)
{
    for (const TProfissional &p : profissionais)
        if (p.ID == id)
            return &p;
    return nullptr;
}

QString NomeDoProfissional(const TProfissionais &profissionais, qint32 id)
{
    const TProfissional *p = ProfissionalDe(profissionais, id);
    return p ? p->Nome : QString();
}

TDisponibilidade DisponibilidadeDoProfissional(const TDisponibilidade &empresa, const TProfissional &p)
{
    TDisponibilidade d = empresa;
    d.Dias = p.Expediente.Dias;
    d.Abertura = p.Expediente.Abertura;
    d.Fechamento = p.Expediente.Fechamento;
    d.InicioPausa = p.Expediente.InicioPausa;
    d.FimPausa = p.Expediente.FimPausa;
    d.Pausa = p.Expediente.Pausa;
    d.Folgas = p.Folgas;
    return d;
}

bool RealizaServico(const TProfissional &p, const TServicos &servicos, const QString &servico)
{
    if (p.TodosServicos || servico == ServicoAvulso)
        return true;
    for (const TServico &s : servicos)
        if (!s.Excluido && s.Nome == servico)
            return p.Servicos.contains(s.ID);
    return false;
}

TProfissionais ProfissionaisDoServico(const TProfissionais &profissionais, const TServicos &servicos,
                                      const QString &servico)
{
    TProfissionais escolhidos;
    for (const TProfissional &p : profissionais)
        if (p.Ativo && !p.Excluido && RealizaServico(p, servicos, servico))
            escolhidos.append(p);
    return escolhidos;
}

QString RecusaProfissional(const TProfissionais &profissionais, qsizetype indice, const TProfissional &p)
{
    const QString nome = p.Nome.trimmed();
    if (nome.isEmpty())
        return QStringLiteral("Informe o nome do profissional.");
    if (nome.size() > TamanhoMaximoNomeProfissional)
        return QStringLiteral("O nome do profissional pode ter no máximo %1 caracteres.")
            .arg(TamanhoMaximoNomeProfissional);
    const QString chave = MaiusculasAZ(nome);
    for (qsizetype i = 0; i < profissionais.size(); ++i)
        if (i != indice && !profissionais[i].Excluido && MaiusculasAZ(profissionais[i].Nome.trimmed()) == chave)
            return QStringLiteral("Já existe um profissional chamado %1.").arg(profissionais[i].Nome.trimmed());
    TDisponibilidade horas;
    horas = DisponibilidadeDoProfissional(horas, p);
    if (!DisponibilidadeValida(horas))
        return QStringLiteral("Confira os dias e horários do profissional: escolha ao menos um dia, uma abertura "
                              "antes do fechamento e um intervalo dentro do expediente.");
    for (const TFolga &folga : p.Folgas)
        if (!folga.Inicio.isValid() || !folga.Fim.isValid() || folga.Fim < folga.Inicio)
            return QStringLiteral("Cada folga precisa de uma data inicial e uma final, não anterior à inicial.");
    return QString();
}

QString NomeDoPrimeiroProfissional(const QString &nomeFantasia)
{
    const QString nome = nomeFantasia.trimmed().left(TamanhoMaximoNomeProfissional).trimmed();
    return nome.isEmpty() ? QStringLiteral("Profissional") : nome;
}
