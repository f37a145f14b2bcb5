#pragma once

#include "AgendaRegras.h"

#include <QString>

// Loads and stores whole lists and the single-row parameters. Each routine
// works on its own connection; saves run in one transaction and hand new keys
// to the records only after the commit. Failures throw ErroAgenda.

struct TDadosEmpresaAgenda {
    QString NomeFantasia;
    QString Endereco;
    QString Contato;

    bool operator==(const TDadosEmpresaAgenda &) const = default;
};

void CarregarClientes(TClientes &clientes);
void GravarClientes(TClientes &clientes);
void CarregarServicos(TServicos &servicos);
void GravarServicos(TServicos &servicos);
void CarregarAtendimentos(TVisitas &visitas);
void GravarAtendimentos(TVisitas &visitas);
void CarregarParametros(TDisponibilidade &disponibilidade, QString &pastaBackupAdicional);
void GravarParametros(const TDisponibilidade &disponibilidade, const QString &pastaBackupAdicional);
void CarregarEmpresa(TDadosEmpresaAgenda &empresa);
void GravarEmpresa(const TDadosEmpresaAgenda &empresa);
int CarregarAparencia();
void GravarAparencia(int aparencia);
