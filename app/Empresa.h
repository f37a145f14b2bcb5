#pragma once

#include "forms/ExportacaoCalendario.h"
#include "storage/AgendaBanco.h"

#include <optional>

// The company data the main window's features share: the day's listing
// heads with it, reminders name the company and calendar files place
// appointments at the premises at its address. It is read on first use, not
// when the window opens, and kept for the run; the "Dados da empresa" dialog
// stores through Gravar, so every later use sees what was saved. A failed
// read keeps nothing, so the next use reads again.
class TEmpresa {
public:
    // Throws ErroAgenda when the data cannot be read.
    const TDadosEmpresaAgenda &Dados();
    // Stores `dados` and keeps them; a failure is thrown and the kept data stay.
    void Gravar(const TDadosEmpresaAgenda &dados);
    // The address, read when a calendar file first needs it.
    TEnderecoEmpresa Endereco();

private:
    std::optional<TDadosEmpresaAgenda> FDados;
};
