// A book of several professionals: "Qualquer profissional"'s merged list of
// everyone's free starts, and the day grid of twelve columns.
#include "bench/AgendaDeMedicao.h"
#include "bench/Figuras.h"
#include "bench/Medicao.h"
#include "core/IndiceDias.h"
#include "core/QualquerProfissional.h"
#include "forms/GradeDiaPintura.h"
#include "forms/GradeProfissionais.h"

#include <QImage>
#include <QPainter>

namespace {

constexpr int Profissionais = 12;

// Twelve professionals with the company's hours, in register order.
TProfissionais Equipe(const TDisponibilidade &d)
{
    TProfissionais equipe;
    for (int k = 1; k <= Profissionais; ++k) {
        TProfissional p;
        p.ID = k;
        p.Nome = QStringLiteral("Profissional %1").arg(k);
        p.Cor = qint16(k % QuantidadeCoresProfissional);
        p.Ativo = true;
        p.Expediente = ExpedienteDe(d);
        equipe.append(p);
    }
    return equipe;
}

} // namespace

// The merged list for one day of a book of 500,000 appointments shared by
// twelve professionals, against the floor of listing the day once for each
// of them (twelve bare passes over the day's appointments). Prints:
//   listar_sugestoes_qualquer N=<n> profissionais=12 ms=<per call> floor_ms=<per call> ratio=<r>
void MedirListarSugestoesQualquer()
{
    const int Chamadas = Medicao::Escala(20000);
    const int Total = Medicao::Escala(500000);
    const TDisponibilidade d;
    TVisitas visitas = AgendaDeMedicao::Agenda(Total);
    for (qsizetype i = 0; i < visitas.size(); ++i)
        visitas[i].IdProfissional = int(i % Profissionais) + 1;
    TIndiceDias indice;
    indice.Reconstruir(visitas);
    QDate dia = AgendaDeMedicao::PrimeiroDia.addDays(Total / AgendaDeMedicao::PorDia / 2);
    while (!DiaUtil(d, dia))
        dia = dia.addDays(1);
    const TProfissionais equipe = Equipe(d);
    const QString duracao = QStringLiteral("15");

    volatile qsizetype sumidouro = 0;
    qsizetype listados = 0;
    const auto [ms, pisoMs] = Medicao::Comparar(
        [&] {
            for (int i = 0; i < Chamadas; ++i) {
                const TSugestoesQualquer s = ListarSugestoesQualquer(visitas, indice.Posicoes(dia), d, equipe, dia,
                                                                     duracao, -1, {}, QString(), taEstabelecimento);
                listados = s.Horarios.size();
                sumidouro = sumidouro + listados;
            }
        },
        [&] {
            for (int i = 0; i < Chamadas * Profissionais; ++i) {
                qsizetype livres = 0;
                for (const int posicao : indice.Posicoes(dia))
                    livres += visitas[posicao].Dia == dia && visitas[posicao].Estado != Cancelado;
                sumidouro = sumidouro + livres;
            }
        });
    Medicao::Exigir(listados > 0, QStringLiteral("a lista de qualquer profissional saiu vazia"));
    std::printf("listar_sugestoes_qualquer N=%d profissionais=%d ms=%.6f floor_ms=%.6f ratio=%.3f\n", Total,
                Profissionais, ms / Chamadas, pisoMs / Chamadas, pisoMs > 0 ? ms / pisoMs : 0.0);
    std::fflush(stdout);
}

// A day of twelve columns holding 200 appointments painted into an image,
// against the one-column grid of the same appointments. Prints:
//   pintar_grade N=12 atendimentos=200 ms=<median> floor_ms=<median> ratio=<r>
void MedirPintarGrade()
{
    const TDisponibilidade d;
    const QDate dia(2027, 3, 3);
    TVisitas visitas;
    for (int i = 0; i < 200; ++i) {
        TVisita v;
        v.ID = i + 1;
        v.Cliente = QStringLiteral("Cliente %1").arg(i);
        v.Telefone = QStringLiteral("(11) 5555-0000");
        v.Servico = QStringLiteral("Corte");
        v.Dia = dia;
        v.IdProfissional = i % Profissionais + 1;
        v.Inicio = d.Abertura + (i / Profissionais) * 30;
        v.Fim = v.Inicio + 25;
        v.TipoAtendimento = taEstabelecimento;
        visitas.append(v);
    }
    const auto livro = [&](bool equipe) {
        TAgenda agenda([](TVisitas &, TAlteracoes<TVisita> &) {});
        agenda.DefinirDisponibilidade(d);
        if (equipe)
            agenda.DefinirProfissionais(Equipe(d));
        agenda.Carregar(visitas);
        agenda.MostrarDia(dia);
        agenda.Atualizar();
        return agenda;
    };
    const TAgenda colunas = livro(true), umaColuna = livro(false);
    const TColunasGrade grade(ColunasDaGrade(colunas, 0), 1920);
    Medicao::Exigir(grade.size() == Profissionais, QStringLiteral("a grade não tem doze colunas"));
    QImage imagem(grade.LarguraTotal(), 1200, QImage::Format_RGB32);
    const QColor branco(Qt::white);
    const int Repeticoes = Medicao::Repeticoes(21);
    const auto [ms, pisoMs] = Medicao::Comparar(
        [&] {
            QPainter pintor(&imagem);
            PintarColunas(pintor, colunas, grade, -1, branco);
        },
        [&] {
            QPainter pintor(&imagem);
            PintarDia(pintor, umaColuna, imagem.width(), -1, branco);
        },
        Repeticoes);
    std::printf("pintar_grade N=%d atendimentos=%lld ms=%.3f floor_ms=%.3f ratio=%.3f\n", Profissionais,
                qlonglong(visitas.size()), ms, pisoMs, pisoMs > 0 ? ms / pisoMs : 0.0);
    std::fflush(stdout);
}
