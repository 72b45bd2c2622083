#pragma once

#include "support/boleto_teste.h"

#include "boleto/engine/banco_class.h"
#include "boleto/engine/texto_cnab.h"

#include <gtest/gtest.h>

#include <span>

// A bank's code tables row by row, as its layout lists them: every return code read in a layout
// gives the occurrence whose code and text the layout names, and every motive of an occurrence
// its text. Occurrences are reached through their codes, so a table is written in the bank's
// own terms.
struct LinhaOcorrencia
{
    TZEDiLayoutRemessa layout;
    int codigo;
    int codigoDoTipo; // the code the occurrence read is written back as
    const char* texto;
};

struct LinhaMotivo
{
    TZEDiLayoutRemessa layout;
    int ocorrencia;
    int motivo;
    const char* texto;
};

inline void ConferirOcorrencias(TZEDiTipoCobranca banco, std::span<const LinhaOcorrencia> linhas)
{
    auto b = NovoBoleto(banco);
    TZEDiBancoClass& classe = b->Banco.BancoClass();
    for (const LinhaOcorrencia& l : linhas) {
        b->LayoutRemessa = l.layout;
        SCOPED_TRACE(testing::Message()
                     << (l.layout == c240 ? "CNAB 240" : "CNAB 400") << ", código " << l.codigo);
        const TZEDiTipoOcorrencia tipo = classe.CodOcorrenciaToTipo(l.codigo);
        EXPECT_EQ(classe.TipoOcorrenciaToCod(tipo), boleto::ZerosEsquerda(l.codigoDoTipo, 2));
        EXPECT_EQ(classe.TipoOcorrenciaToDescricao(tipo), QString::fromUtf8(l.texto));
    }
}

// A motive given as the file writes it, letters included, for the banks that read it as text.
struct LinhaMotivoTexto
{
    TZEDiLayoutRemessa layout;
    int ocorrencia;
    const char* motivo;
    const char* texto;
};

inline QString TextoDoMotivo(TZEDiBancoClass& classe, TZEDiTipoOcorrencia tipo, int motivo)
{
    return classe.CodMotivoRejeicaoToDescricao(tipo, motivo);
}

inline QString TextoDoMotivo(TZEDiBancoClass& classe, TZEDiTipoOcorrencia tipo, const char* motivo)
{
    return classe.CodMotivoRejeicaoToDescricaoTexto(tipo, QString::fromUtf8(motivo));
}

template <typename Linha> void ConferirMotivos(TZEDiTipoCobranca banco, std::span<const Linha> linhas)
{
    auto b = NovoBoleto(banco);
    TZEDiBancoClass& classe = b->Banco.BancoClass();
    for (const Linha& l : linhas) {
        b->LayoutRemessa = l.layout;
        SCOPED_TRACE(testing::Message() << (l.layout == c240 ? "CNAB 240" : "CNAB 400") << ", ocorrência "
                                        << l.ocorrencia << ", motivo " << l.motivo);
        EXPECT_EQ(TextoDoMotivo(classe, classe.CodOcorrenciaToTipo(l.ocorrencia), l.motivo),
                  QString::fromUtf8(l.texto));
    }
}

template <typename Linha, size_t N> void ConferirMotivos(TZEDiTipoCobranca banco, const Linha (&linhas)[N])
{
    ConferirMotivos(banco, std::span<const Linha>(linhas));
}
