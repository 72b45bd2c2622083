/*
 * Writes a bank's return file by using its reading tables the other way round: what the reader
 * would take from a position is put there. RetornoDoPerfil takes the bank's own CNAB 400 or CNAB
 * 240 table, or the base one when it has none, and writes headers, title records and trailers.
 * Preencher fills the fields the table names, and its result tells whether the nosso número was
 * among them. If not, NossoNumeroPelaRegra asks the bank's class for the position, which means
 * changing a setting of that class for a moment.
 */
#include "support/retorno_do_perfil.h"

#include "boleto/engine/cnab_padrao.h"
#include "boleto/engine/texto_cnab.h"

namespace {

using namespace boleto;

// Eight positions take the year in full and any other width takes two digits: 31 March 2025 is
// 31032025 or 310325. A date that is not valid gives an empty text, so Colocar leaves the field as
// it was.
QString DataNoCampo(const QDate& data, int largura)
{
    return data.toString(largura == 8 ? QStringLiteral("ddMMyyyy") : QStringLiteral("ddMMyy"));
}

// Positions count from 1. The text replaces as many characters as it has, so the line keeps its
// width while the text ends inside it.
void Colocar(QString& linha, int inicio, const QString& texto)
{
    linha.replace(inicio - 1, texto.size(), texto);
}

// The fields of a reading table this file fills, by their names; true when the table gives the
// nosso número a place of its own.
bool Preencher(QString& linha, const std::vector<CampoRetorno>& campos, const QString& ocorrencia,
               const TituloLiquidado& t)
{
    // Fields are matched by their exact names, accents included, and a field with another name is
    // left untouched. Amounts are zero-filled to the field: 12345 in thirteen positions is
    // 0000000012345.
    bool nossoNumero = false;
    for (const CampoRetorno& c : campos) {
        const int largura = c.fim - c.inicio + 1;
        if (largura >= 240)
            continue; // read through the bank's position rules
        if (c.nome == QStringLiteral("Ocorrência"))
            Colocar(linha, c.inicio, PadEsquerda(ocorrencia, largura));
        else if (c.nome == QStringLiteral("Data da ocorrência") ||
                 c.nome == QStringLiteral("Data do crédito"))
            Colocar(linha, c.inicio, DataNoCampo(t.data, largura));
        else if (c.nome == QLatin1String("Valor recebido") || c.nome == QLatin1String("Valor pago"))
            Colocar(linha, c.inicio, ZerosEsquerda(t.centavos, largura));
        else if (c.nome == QStringLiteral("Nosso número")) {
            Colocar(linha, c.inicio, PadEsquerda(t.nossoNumero, largura));
            nossoNumero = true;
        }
    }
    return nossoNumero;
}

// The nosso número where the bank's position rule reads it, at the width of the reading.
void NossoNumeroPelaRegra(QString& linha, TZEDiBancoClass& k, int largura, const QString& numero)
{
    // The two rule methods take no width, so it reaches them through this property. The old value
    // is put back because the same bank object serves the next title.
    const int anterior = k.TamanhoMaximoNossoNum;
    k.TamanhoMaximoNossoNum = largura;
    Colocar(linha, k.DefinePosicaoNossoNumeroRetorno(),
            PadEsquerda(numero, k.DefineTamanhoNossoNumeroRetorno()));
    k.TamanhoMaximoNossoNum = anterior;
}

} // namespace

QStringList RetornoDoPerfil(const PerfilBanco& perfil, TZEDiLayoutRemessa layout,
                            const std::vector<TituloLiquidado>& titulos)
{
    // The boleto is made without titles: it is here for its bank, and the paid titles come from
    // the caller.
    auto b = BoletoDoPerfil(perfil, layout, 0);
    TZEDiBancoClass& k = b->Banco.BancoClass();
    const DescricaoBanco& d = k.Descricao();
    // The code comes from the bank's own table, as banks need not share one code for a liquidated
    // title.
    const QString ocorrencia = k.TipoOcorrenciaToCod(toRetornoLiquidado);
    Contexto ctx = k.Contexto();
    QStringList linhas;
    if (layout == c400) {
        const Retorno400& r = d.retorno400 ? *d.retorno400 : padrao::Retorno400Base();
        // The return table's own width comes first when it has a rule for it; otherwise the
        // class's maximum applies.
        const int largura = r.tamanhoNossoNumero ? r.tamanhoNossoNumero(ctx) : k.TamanhoMaximoNossoNum;
        linhas << Linha(400, {{1, QStringLiteral("02RETORNO01COBRANCA")},
                              {27, PadEsquerda(QString::fromLatin1(perfil.codigoCedente), 20)},
                              {47, QStringLiteral("FARMACIA ZEFRA")},
                              {r.inicioBanco, ZerosEsquerda(k.Numero, 3)},
                              {95, QStringLiteral("070325")},
                              {109, QStringLiteral("00001")}});
        for (const TituloLiquidado& t : titulos) {
            // The occurrence at 109-110 as CNAB 400 puts it, for a bank that reads it by a rule over
            // the whole line; a field of its own overwrites it.
            QString l = Linha(400, {{1, r.tiposDetalhe.left(1) + QStringLiteral("0211222333000181")},
                                    {109, PadEsquerda(ocorrencia, 2)}});
            // When the table has no field for the nosso número, the line would go out without it
            // and the reader could not match the title.
            if (!Preencher(l, r.detalhe, ocorrencia, t))
                NossoNumeroPelaRegra(l, k, largura, t.nossoNumero);
            linhas << l;
        }
        linhas << Linha(400, {{1, QStringLiteral("9")}});
        return linhas;
    }
    const Retorno240& r = d.retorno240 ? *d.retorno240 : padrao::Retorno240Base();
    // A table read under the correspondent's number needs that number in front of each record, or
    // the file would look like another bank's.
    const QString banco = ZerosEsquerda(r.numeroCorrespondente ? k.NumeroCorrespondente : k.Numero, 3);
    const int largura = r.tamanhoNossoNumero ? r.tamanhoNossoNumero(ctx) : k.TamanhoMaximoNossoNum;
    // After the bank's three digits come four of the batch and one of the record type: 00000 opens
    // the file, 00011 opens batch 1, 00013 is a detail, 00015 closes the batch and 99999 closes
    // the file.
    linhas << Linha(240, {{1, banco + QStringLiteral("00000")},
                          {18, QStringLiteral("211222333000181")},
                          {73, QStringLiteral("FARMACIA ZEFRA")},
                          {144, QStringLiteral("07032025")},
                          {158, QStringLiteral("000001")}})
           << Linha(240, {{1, banco + QStringLiteral("00011")}, {18, QStringLiteral("2011222333000181")}});
    // One counter runs through both segments, so the first title has T 00001 and U 00002 and the
    // second has 00003 and 00004.
    int sequencia = 0;
    for (const TituloLiquidado& t : titulos) {
        QString seg = Linha(240, {{1, banco + QStringLiteral("00013") + ZerosEsquerda(++sequencia, 5) +
                                          QStringLiteral("T ")}});
        if (!Preencher(seg, r.segmentoT, ocorrencia, t))
            NossoNumeroPelaRegra(seg, k, largura, t.nossoNumero);
        QString u = Linha(240, {{1, banco + QStringLiteral("00013") + ZerosEsquerda(++sequencia, 5) +
                                        QStringLiteral("U ")}});
        // The result is not needed here, since the nosso número was already settled in segment T.
        Preencher(u, r.segmentoU, ocorrencia, t);
        linhas << seg << u;
    }
    linhas << Linha(240, {{1, banco + QStringLiteral("00015")}})
           << Linha(240, {{1, banco + QStringLiteral("99999")}});
    return linhas;
}
