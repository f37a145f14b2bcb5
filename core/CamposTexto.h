#pragma once

#include <QString>
#include <QStringView>

// The stored text fields and how many characters each holds: the one place
// where the lengths of the database's text columns are known. Editors limit
// their fields with them and saving refuses a longer text, so no text is ever
// cut short on its way to the file.
struct TCampoTexto {
    QStringView Nome; // as the user knows the field, for messages
    int Caracteres;
};

namespace CamposTexto {
inline constexpr TCampoTexto ClienteDoAtendimento{u"Cliente", 100};
inline constexpr TCampoTexto TelefoneDoAtendimento{u"Telefone", 40};
inline constexpr TCampoTexto ServicoDoAtendimento{u"Serviço", 120};
inline constexpr TCampoTexto EnderecoDoAtendimento{u"Endereço", 200};
inline constexpr TCampoTexto Relato{u"O que foi feito e pendências", 4000};
inline constexpr TCampoTexto MotivoCancelamento{u"Motivo do cancelamento", 250};

inline constexpr TCampoTexto NomeCliente{u"Nome do cliente", 100};
inline constexpr TCampoTexto TelefoneCliente{u"Telefone do cliente", 40};
inline constexpr TCampoTexto EnderecoCliente{u"Endereço do cliente", 200};

inline constexpr TCampoTexto NomeServico{u"Nome do serviço", 120};

inline constexpr TCampoTexto ObservacaoEspera{u"Observação da lista de espera", 250};

inline constexpr TCampoTexto DescricaoTratamento{u"Descrição do tratamento de dados", 250};

inline constexpr TCampoTexto PastaBackupAdicional{u"Pasta adicional de backup", 260};

inline constexpr TCampoTexto NomeFantasia{u"Nome fantasia", 120};
inline constexpr TCampoTexto EnderecoEmpresa{u"Endereço da empresa", 180};
inline constexpr TCampoTexto ContatoEmpresa{u"Contato da empresa", 80};
// The payment code takes a key of at most 77 characters; a city longer than
// its 15 is cut there, so the register keeps it whole.
inline constexpr TCampoTexto ChavePix{u"Chave PIX", 77};
inline constexpr TCampoTexto CidadePix{u"Cidade", 60};
} // namespace CamposTexto

// Characters as the database counts them (Unicode code points): a letter
// outside the basic plane is one character, though two QChar units.
qsizetype ContarCaracteres(QStringView texto);

// Empty when `texto` fits `campo`; otherwise the message that refuses it.
QString ExcessoNoCampo(QStringView texto, const TCampoTexto &campo);
