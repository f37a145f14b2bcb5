// The free-slot list over schedules read from a damaged file: opening hours,
// break, appointment times and states take any stored integer. The list must
// stay within the day, in order without overlapping, and never hold more
// slots than minutes.
#include "core/SugestoesHorario.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace {

// Deals the input bytes out as typed values in order. Bytes missing at the end read as zero, so an
// input of any length still fills a whole schedule.
class TLeitor {
public:
    TLeitor(const uint8_t *dados, size_t tamanho) : FDados(dados), FTamanho(tamanho) {}
    bool Vazio() const { return FPosicao >= FTamanho; }
    template <typename T>
    T Ler()
    {
        T valor{};
        // A read across the end copies only what is left: at position 6 of 8, a four-byte value
        // takes two bytes and keeps zeros in the others. The inner min stops the unsigned
        // subtraction from wrapping once the position has passed the end.
        const size_t n = std::min(sizeof valor, FTamanho - std::min(FPosicao, FTamanho));
        std::memcpy(&valor, FDados + FPosicao, n);
        FPosicao += sizeof valor;
        return valor;
    }

private:
    const uint8_t *FDados;
    size_t FTamanho;
    size_t FPosicao = 0;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *dados, size_t tamanho)
{
    TLeitor leitor(dados, tamanho);
    const QDate dia(2025, 3, 10);
    TDisponibilidade d;
    d.Dias = leitor.Ler<quint8>();
    d.Abertura = leitor.Ler<qint32>();
    d.Fechamento = leitor.Ler<qint32>();
    d.InicioPausa = leitor.Ler<qint32>();
    d.FimPausa = leitor.Ler<qint32>();
    d.Pausa = leitor.Ler<quint8>() & 1;
    d.HoraCheia = leitor.Ler<quint8>() & 1;
    d.ModoAtendimento = TModoAtendimento(leitor.Ler<qint16>());
    d.AtendimentoPreferido = TTipoAtendimento(leitor.Ler<qint16>());
    const int duracao = leitor.Ler<quint16>() % 1500;
    const int ignorar = leitor.Ler<qint8>();

    TVisitas visitas;
    while (!leitor.Vazio() && visitas.size() < 64) {
        TVisita v;
        v.Dia = leitor.Ler<quint8>() & 1 ? dia : dia.addDays(1);
        v.Inicio = leitor.Ler<qint32>();
        v.Fim = leitor.Ler<qint32>();
        v.Estado = TEstado(leitor.Ler<qint16>());
        v.TipoAtendimento = TTipoAtendimento(leitor.Ler<qint16>());
        visitas.append(v);
    }

    const TSugestoesHorario sugestoes =
        ListarSugestoesHorario(visitas, d, dia, QString::number(duracao), ignorar < visitas.size() ? ignorar : -1);
    if (sugestoes.Horarios.size() > 1440 || sugestoes.Horarios.isEmpty() == sugestoes.Mensagem.isEmpty())
        std::abort();
    qint32 livreDesde = 0; // slots follow one another without overlapping
    for (const THorarioLivre &h : sugestoes.Horarios) {
        if (h.Inicio < livreDesde || h.Fim > 1440 || h.Fim - h.Inicio != duracao)
            std::abort();
        livreDesde = h.Fim;
    }
    (void)TipoSugerido(d);
    (void)TipoPermitido(d, taVisitaExterna);
    for (const TVisita &v : visitas)
        (void)(TextoDoEstado(v.Estado).size() + LocalAtendimento(v).size());
    return 0;
}
