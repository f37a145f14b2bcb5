#include "web/PaginasWeb.h"

#include "core/Preco.h"

#include <QLocale>

namespace {

QString E(const QString &texto)
{
    return texto.toHtmlEscaped();
}

const QString Estilo = QStringLiteral(
    "body{font-family:system-ui,sans-serif;margin:0;background:#f6f6f4;color:#1d1d1b;font-size:17px;line-height:1.45}"
    "header{background:#24544f;color:#fff;padding:14px 16px}header h1{margin:0;font-size:1.25em}"
    "main{max-width:560px;margin:0 auto;padding:12px 16px 32px}h2{font-size:1.15em;margin:18px 0 10px}"
    "ul.opcoes{list-style:none;padding:0;margin:0}ul.opcoes li{margin:0 0 10px}"
    "a.opcao,button{display:block;width:100%;box-sizing:border-box;padding:14px 16px;border-radius:8px;"
    "border:1px solid #b9c6c3;background:#fff;color:#1d1d1b;text-decoration:none;font-size:1em;text-align:left}"
    "a.opcao:focus,button:focus,input:focus{outline:3px solid #e0a100;outline-offset:2px}"
    "ul.horarios{display:grid;grid-template-columns:repeat(auto-fill,minmax(96px,1fr));gap:10px}"
    "ul.horarios a.opcao{text-align:center}"
    "button.principal{background:#24544f;color:#fff;border-color:#24544f;text-align:center;font-weight:600}"
    "label{display:block;font-weight:600;margin:14px 0 4px}"
    "input[type=text],input[type=tel]{width:100%;box-sizing:border-box;padding:12px;font-size:1em;border-radius:6px;"
    "border:1px solid #8a9a97}label.caixa{font-weight:400;display:flex;gap:10px;align-items:flex-start}"
    "label.caixa input{width:22px;height:22px;margin:2px 0 0}.erro{color:#a4161a;font-weight:600;margin:4px 0}"
    ".aviso{background:#fff3cd;border:1px solid #e0a100;padding:10px 12px;border-radius:6px}"
    ".resumo{background:#fff;border:1px solid #b9c6c3;border-radius:8px;padding:12px 16px}"
    ".resumo dt{font-weight:600}.resumo dd{margin:0 0 8px}.lgpd{font-size:.9em;color:#444}"
    ".isca{position:absolute;left:-10000px;width:1px;height:1px;overflow:hidden}"
    "footer{max-width:560px;margin:0 auto;padding:0 16px 24px;color:#555;font-size:.9em}"
    "small{color:#555}");

QString Documento(const TDadosEmpresaAgenda &empresa, const QString &titulo, const QString &corpo)
{
    const QString nome = empresa.NomeFantasia.isEmpty() ? QStringLiteral("Agendamento") : empresa.NomeFantasia;
    QString rodape;
    if (!empresa.Endereco.isEmpty())
        rodape += E(empresa.Endereco);
    if (!empresa.Contato.isEmpty())
        rodape += (rodape.isEmpty() ? QString() : QStringLiteral(" · ")) + E(empresa.Contato);
    return QStringLiteral("<!DOCTYPE html><html lang=\"pt-BR\"><head><meta charset=\"utf-8\">"
                          "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">"
                          "<title>%1 · %2</title><style>%3</style></head><body>"
                          "<header><h1>%2</h1></header><main>%4</main><footer>%5</footer></body></html>")
        .arg(E(titulo), E(nome), Estilo, corpo, rodape);
}

QString Duracao(qint32 minutos)
{
    if (minutos < 60)
        return QStringLiteral("%1 min").arg(minutos);
    return minutos % 60 == 0 ? QStringLiteral("%1 h").arg(minutos / 60)
                             : QStringLiteral("%1 h %2 min").arg(minutos / 60).arg(minutos % 60);
}

QString Quando(const QDate &dia, qint32 inicio)
{
    return QStringLiteral("%1, às %2").arg(DiaPorExtenso(dia), FormatarHora(inicio));
}

QString ListaHorarios(const TServico &servico, const QDate &dia, const THorariosLivres &livres)
{
    if (livres.isEmpty())
        return QStringLiteral("<p>Não há mais horários livres neste dia. <a href=\"/dias?servico=%1\">Escolha outro "
                              "dia</a>.</p>")
            .arg(servico.ID);
    QString itens;
    for (const THorarioLivre &h : livres)
        itens += QStringLiteral("<li><a class=\"opcao\" href=\"/dados?servico=%1&amp;dia=%2&amp;inicio=%3\">%4</a></li>")
                     .arg(servico.ID)
                     .arg(dia.toString(Qt::ISODate))
                     .arg(h.Inicio)
                     .arg(FormatarHora(h.Inicio));
    return QStringLiteral("<ul class=\"opcoes horarios\">%1</ul>").arg(itens);
}

QString Resumo(const TDadosEmpresaAgenda &empresa, const TResumoReserva &r)
{
    QString local = empresa.Endereco.isEmpty() ? QString() :
        QStringLiteral("<dt>Local</dt><dd>%1</dd>").arg(E(empresa.Endereco));
    return QStringLiteral("<dl class=\"resumo\"><dt>Serviço</dt><dd>%1</dd><dt>Dia</dt><dd>%2</dd>"
                          "<dt>Horário</dt><dd>%3 às %4</dd>%5</dl>")
        .arg(E(r.Servico), E(DiaPorExtenso(r.Dia)), FormatarHora(r.Inicio), FormatarHora(r.Fim), local);
}

} // namespace

QString DiaPorExtenso(const QDate &dia)
{
    return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(dia, QStringLiteral("dddd, d 'de' MMMM 'de' yyyy"));
}

QString PaginaServicos(const TDadosEmpresaAgenda &empresa, const TServicos &servicos)
{
    if (servicos.isEmpty())
        return Documento(empresa, QStringLiteral("Agendamento"),
                         QStringLiteral("<h2>Agendamento pela internet</h2><p>Nenhum serviço está disponível para "
                                        "agendamento pela internet no momento.</p>"));
    QString itens;
    for (const TServico &s : servicos)
        itens += QStringLiteral("<li><a class=\"opcao\" href=\"/dias?servico=%1\"><strong>%2</strong><br>"
                                "<small>%3 · R$ %4</small></a></li>")
                     .arg(s.ID)
                     .arg(E(s.Nome), Duracao(s.DuracaoOnline), TextoPrecoGrade(s.Preco));
    return Documento(empresa, QStringLiteral("Escolha o serviço"),
                     QStringLiteral("<h2>Escolha o serviço</h2><ul class=\"opcoes\">%1</ul>"
                                    "<p><small>Os preços são de referência.</small></p>").arg(itens));
}

QString PaginaDias(const TDadosEmpresaAgenda &empresa, const TServico &servico, const QList<TDiaComHorarios> &dias)
{
    QString itens;
    for (const TDiaComHorarios &d : dias)
        itens += QStringLiteral("<li><a class=\"opcao\" href=\"/horarios?servico=%1&amp;dia=%2\">%3<br>"
                                "<small>%4</small></a></li>")
                     .arg(servico.ID)
                     .arg(d.Dia.toString(Qt::ISODate), E(DiaPorExtenso(d.Dia)),
                          d.Livres == 1 ? QStringLiteral("1 horário livre")
                                        : QStringLiteral("%1 horários livres").arg(d.Livres));
    const QString lista = dias.isEmpty() ? QStringLiteral("<p>Não há horários livres nos próximos dias.</p>")
                                         : QStringLiteral("<ul class=\"opcoes\">%1</ul>").arg(itens);
    return Documento(empresa, QStringLiteral("Escolha o dia"),
                     QStringLiteral("<p><a href=\"/\">← Serviços</a></p><h2>%1: escolha o dia</h2>%2")
                         .arg(E(servico.Nome), lista));
}

QString PaginaHorarios(const TDadosEmpresaAgenda &empresa, const TServico &servico, const QDate &dia,
                       const THorariosLivres &livres, const QString &aviso)
{
    const QString cabeca = aviso.isEmpty() ? QString()
                                           : QStringLiteral("<p class=\"aviso\" role=\"alert\">%1</p>").arg(E(aviso));
    return Documento(empresa, QStringLiteral("Escolha o horário"),
                     QStringLiteral("<p><a href=\"/dias?servico=%1\">← Dias</a></p>%2<h2>%3</h2><p>%4 · %5</p>%6")
                         .arg(servico.ID)
                         .arg(cabeca, E(DiaPorExtenso(dia)), E(servico.Nome), Duracao(servico.DuracaoOnline),
                              ListaHorarios(servico, dia, livres)));
}

QString PaginaDados(const TDadosEmpresaAgenda &empresa, const TServico &servico, const QDate &dia, qint32 inicio,
                    const TFormularioReserva &f, const TValidacaoReserva *erros, const QString &token)
{
    const auto erro = [](const QString &texto, const char *id) {
        return texto.isEmpty() ? QString()
                               : QStringLiteral("<p class=\"erro\" id=\"%1\">%2</p>").arg(QLatin1String(id), E(texto));
    };
    const QString erroNome = erros ? erro(erros->ErroNome, "erro-nome") : QString();
    const QString erroTelefone = erros ? erro(erros->ErroTelefone, "erro-telefone") : QString();
    const QString empresaNome = empresa.NomeFantasia.isEmpty() ? QStringLiteral("o estabelecimento") : E(empresa.NomeFantasia);
    const QString corpo = QStringLiteral(
        "<p><a href=\"/horarios?servico=%1&amp;dia=%2\">← Horários</a></p>"
        "<h2>Seus dados</h2>"
        "<dl class=\"resumo\"><dt>Serviço</dt><dd>%3</dd><dt>Quando</dt><dd>%4</dd></dl>"
        "<form method=\"post\" action=\"/reservar\">"
        "<input type=\"hidden\" name=\"token\" value=\"%5\">"
        "<input type=\"hidden\" name=\"servico\" value=\"%1\">"
        "<input type=\"hidden\" name=\"dia\" value=\"%2\">"
        "<input type=\"hidden\" name=\"inicio\" value=\"%6\">"
        "<label for=\"nome\">Nome</label>%7"
        "<input type=\"text\" id=\"nome\" name=\"nome\" maxlength=\"100\" autocomplete=\"name\" required value=\"%8\"%9>"
        "<label for=\"telefone\">Celular com DDD</label>%10"
        "<input type=\"tel\" id=\"telefone\" name=\"telefone\" maxlength=\"25\" autocomplete=\"tel\" inputmode=\"tel\" "
        "placeholder=\"(11) 98765-4321\" required value=\"%11\"%12>"
        "<div class=\"isca\" aria-hidden=\"true\"><label for=\"site\">Deixe este campo em branco</label>"
        "<input type=\"text\" id=\"site\" name=\"site\" tabindex=\"-1\" autocomplete=\"off\"></div>"
        "<label class=\"caixa\" for=\"consente\"><input type=\"checkbox\" id=\"consente\" name=\"consente\" value=\"1\"%13>"
        "<span>Aceito receber lembretes por mensagem</span></label>"
        "<p class=\"lgpd\">Guardamos seu nome e celular no cadastro de clientes de %14 para registrar este "
        "agendamento e falar com você sobre ele; só com a caixa acima marcada enviaremos lembretes por mensagem. "
        "Seus dados não são passados a terceiros. Você pode pedir a qualquer momento uma cópia deles ou que sejam "
        "apagados, conforme a Lei Geral de Proteção de Dados (Lei 13.709/2018).</p>"
        "<button type=\"submit\" class=\"principal\">Confirmar agendamento</button>"
        "</form>")
                              .arg(QString::number(servico.ID), dia.toString(Qt::ISODate), E(servico.Nome),
                                   E(Quando(dia, inicio)), E(token), QString::number(inicio), erroNome, E(f.Nome),
                                   erroNome.isEmpty() ? QString() : QStringLiteral(" aria-describedby=\"erro-nome\""),
                                   erroTelefone, E(f.Telefone),
                                   erroTelefone.isEmpty() ? QString()
                                                          : QStringLiteral(" aria-describedby=\"erro-telefone\""),
                                   f.Consente ? QStringLiteral(" checked") : QString(), empresaNome);
    return Documento(empresa, QStringLiteral("Seus dados"), corpo);
}

QString PaginaConfirmacao(const TDadosEmpresaAgenda &empresa, const TResumoReserva &reserva,
                          const QString &enderecoCancelamento)
{
    return Documento(empresa, QStringLiteral("Agendamento confirmado"),
                     QStringLiteral("<h2>Agendamento confirmado</h2>%1"
                                    "<p>Guarde este link: por ele você pode cancelar o agendamento.</p>"
                                    "<p><a href=\"%2\">Ver ou cancelar este agendamento</a></p>")
                         .arg(Resumo(empresa, reserva), E(enderecoCancelamento)));
}

QString PaginaReserva(const TDadosEmpresaAgenda &empresa, const TResumoReserva &reserva, bool cancelavel,
                      const QString &chave, const QString &token, const QString &mensagem)
{
    QString corpo = QStringLiteral("<h2>Seu agendamento</h2>") + Resumo(empresa, reserva);
    if (!mensagem.isEmpty())
        corpo += QStringLiteral("<p class=\"aviso\" role=\"status\">%1</p>").arg(E(mensagem));
    if (cancelavel)
        corpo += QStringLiteral("<form method=\"post\" action=\"/cancelar\"><input type=\"hidden\" name=\"token\" "
                                "value=\"%1\"><input type=\"hidden\" name=\"chave\" value=\"%2\">"
                                "<button type=\"submit\">Cancelar agendamento</button></form>")
                     .arg(E(token), E(chave));
    return Documento(empresa, QStringLiteral("Seu agendamento"), corpo);
}

QString PaginaMensagem(const TDadosEmpresaAgenda &empresa, const QString &titulo, const QString &texto)
{
    return Documento(empresa, titulo,
                     QStringLiteral("<h2>%1</h2><p>%2</p><p><a href=\"/\">Voltar ao início</a></p>").arg(E(titulo), E(texto)));
}
