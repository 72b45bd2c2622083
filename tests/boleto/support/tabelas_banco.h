#pragma once

#include "boleto/engine/banco_class.h"
#include "boleto/engine/texto_cnab.h"

#include <QString>
#include <gtest/gtest.h>
#include <initializer_list>
#include <span>

// Checks of a bank's code tables against the rows its layout documents give: each row is read in
// both directions, so a code that reads into the wrong kind or a kind that writes another code
// is named by its row.
namespace tabelas {

struct Ocorrencia
{
    int codigo;
    TZEDiTipoOcorrencia tipo;
    const char* descricao;
};

// A return code reads into its kind, the kind gives the code back (two digits) and its description.
inline void ConferirOcorrencias(TZEDiBancoClass& banco, std::initializer_list<Ocorrencia> linhas)
{
    for (const Ocorrencia& o : linhas) {
        SCOPED_TRACE(o.codigo);
        EXPECT_EQ(banco.CodOcorrenciaToTipo(o.codigo), o.tipo);
        EXPECT_EQ(banco.TipoOcorrenciaToCod(o.tipo), boleto::ZerosEsquerda(o.codigo, 2));
        EXPECT_EQ(banco.TipoOcorrenciaToDescricao(o.tipo), QString::fromUtf8(o.descricao));
    }
}

struct Comando
{
    TZEDiTipoOcorrencia tipo;
    const char* codigo;
};

// The command a remittance writes for a title's kind.
inline void ConferirComandosEscritos(TZEDiBancoClass& banco, std::initializer_list<Comando> linhas)
{
    for (const Comando& c : linhas)
        EXPECT_EQ(banco.TipoOcorrenciaToCodRemessa(c.tipo), QString::fromLatin1(c.codigo)) << c.tipo;
}

// A kind's command in each of the two layouts, for banks whose layouts differ.
struct ComandoDosLayouts
{
    TZEDiTipoOcorrencia tipo;
    const char* cnab400;
    const char* cnab240;
};

// The command a remittance of `layout` writes for each kind.
inline void ConferirComandosEscritos(TZEDiBancoClass& banco, TZEDiLayoutRemessa layout,
                                     std::span<const ComandoDosLayouts> linhas)
{
    for (const ComandoDosLayouts& l : linhas)
        EXPECT_EQ(banco.TipoOcorrenciaToCodRemessa(l.tipo),
                  QString::fromLatin1(layout == c400 ? l.cnab400 : l.cnab240))
            << l.tipo << (layout == c400 ? " 400" : " 240");
}

struct ComandoLido
{
    int codigo;
    TZEDiTipoOcorrencia tipo;
};

// The kind a command code reads back into.
inline void ConferirComandosLidos(TZEDiBancoClass& banco, std::initializer_list<ComandoLido> linhas)
{
    for (const ComandoLido& c : linhas)
        EXPECT_EQ(banco.CodOcorrenciaToTipoRemessa(c.codigo), c.tipo) << c.codigo;
}

struct Motivo
{
    TZEDiTipoOcorrencia tipo;
    int codigo;
    const char* texto;
};

inline void ConferirMotivos(TZEDiBancoClass& banco, std::initializer_list<Motivo> linhas)
{
    for (const Motivo& m : linhas)
        EXPECT_EQ(banco.CodMotivoRejeicaoToDescricao(m.tipo, m.codigo), QString::fromUtf8(m.texto))
            << m.tipo << " " << m.codigo;
}

} // namespace tabelas
