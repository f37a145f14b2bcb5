#include "core/WhatsApp.h"

#include <phonenumbers/logger.h>
#include <phonenumbers/phonenumber.pb.h>
#include <phonenumbers/phonenumberutil.h>

using i18n::phonenumbers::PhoneNumber;
using i18n::phonenumbers::PhoneNumberUtil;

namespace {

const PhoneNumberUtil &Telefones()
{
    // The library logs parse failures to the console by default; a refused
    // telephone is an answer here, not an error.
    static const PhoneNumberUtil *util = [] {
        PhoneNumberUtil *u = PhoneNumberUtil::GetInstance();
        u->SetLogger(new i18n::phonenumbers::NullLogger());
        return u;
    }();
    return *util;
}

TNumeroWhatsApp Recusado(const QString &motivo)
{
    return {QString(), motivo};
}

} // namespace

TNumeroWhatsApp LerTelefoneWhatsApp(const QString &telefone)
{
    const QString semDdd = QStringLiteral("Telefone sem DDD");
    const QString invalido = QStringLiteral("Telefone inválido");

    // An empty register field is a different thing to fix than a wrong one.
    if (telefone.trimmed().isEmpty())
        return Recusado(QStringLiteral("Cliente sem telefone"));

    const PhoneNumberUtil &util = Telefones();
    PhoneNumber numero;
    if (util.Parse(telefone.trimmed().toStdString(), "BR", &numero) != PhoneNumberUtil::NO_PARSING_ERROR)
        return Recusado(invalido);
    if (numero.country_code() != 55)
        return Recusado(invalido);
    if (!util.IsValidNumber(numero)) {
        // Eight or nine digits are a landline or a mobile without its area code.
        std::string nacional;
        util.GetNationalSignificantNumber(numero, &nacional);
        return Recusado(nacional.size() == 8 || nacional.size() == 9 ? semDdd : invalido);
    }
    switch (util.GetNumberType(numero)) {
    case PhoneNumberUtil::MOBILE:
    case PhoneNumberUtil::FIXED_LINE:
    case PhoneNumberUtil::FIXED_LINE_OR_MOBILE:
        break;
    default:
        return Recusado(invalido);
    }
    std::string e164;
    util.Format(numero, PhoneNumberUtil::E164, &e164);
    return {QString::fromStdString(e164).mid(1), QString()};
}

TCelular LerCelular(const QString &telefone)
{
    const QString invalido = QStringLiteral("Informe um celular com DDD, por exemplo (11) 98765-4321.");
    const QString limpo = telefone.trimmed();
    if (limpo.isEmpty())
        return {QString(), QStringLiteral("Informe seu celular com DDD.")};
    if (limpo.size() > 25)
        return {QString(), invalido};
    const PhoneNumberUtil &util = Telefones();
    PhoneNumber numero;
    if (util.Parse(limpo.toStdString(), "BR", &numero) != PhoneNumberUtil::NO_PARSING_ERROR
        || numero.country_code() != 55 || !util.IsValidNumber(numero))
        return {QString(), invalido};
    const PhoneNumberUtil::PhoneNumberType tipo = util.GetNumberType(numero);
    if (tipo != PhoneNumberUtil::MOBILE && tipo != PhoneNumberUtil::FIXED_LINE_OR_MOBILE)
        return {QString(), QStringLiteral("Este número não é de celular. Informe um celular com DDD.")};
    std::string nacional;
    util.Format(numero, PhoneNumberUtil::NATIONAL, &nacional);
    return {QString::fromStdString(nacional), QString()};
}

QUrl EnderecoWhatsApp(const QString &numero, const QString &mensagem)
{
    // Everything but the unreserved characters is encoded, so "&", "#", "+"
    // and line breaks stay inside the text parameter.
    const QByteArray endereco = "https://wa.me/" + QUrl::toPercentEncoding(numero) + "?text="
        + QUrl::toPercentEncoding(mensagem);
    return QUrl::fromEncoded(endereco, QUrl::StrictMode);
}
