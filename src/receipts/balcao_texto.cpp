#include "receipts/balcao_texto.h"

#include "core/text/conversoes.h"
#include "core/text/validacao.h"
#include "receipts/texto_nota.h"

#include <vector>

namespace {

enum class CampoBalcao {
    Qtde,
    QtdeValor,
    Codigo,
    CodigoFornecedor,
    Descricao,
    Detalhada,
    Unidade,
    Unitario,
    TotalMoeda
};
enum class AjusteBalcao { Esquerda, Direita, Unidade, Nenhum };

struct ColunaBalcao
{
    CampoBalcao campo;
    int largura;
    AjusteBalcao ajuste;
};

enum class DatasBalcao { Margem, Dezesseis, Estreita, Estreita4200 };
enum class TotaisBalcao { Margem, Estreita, TotalItem, Mp4200 };

// One member of the family.
struct DescricaoBalcao
{
    int largura;           // the header's centring width
    int recuo;             // blanks before the header, title, separators, items and observation
    const char* antesNome; // SI, DC2 or nothing before the company's name
    bool cortar;           // the header lines cut to the width
    int tracos, tracosFim; // separators down to the item heading, and after the items
    DatasBalcao datas;
    const char* cabecalho; // the item heading, the currency closing it
    std::vector<ColunaBalcao> colunas;
    bool linhaUnitario; // a second line with the unit price under each item
    TotaisBalcao totais;
    bool memoVenda; // the sale memo after the observation
    const char* validade;
    const char* asteriscos;
    int linhasFinais;
};

using C = CampoBalcao;
using A = AjusteBalcao;

const DescricaoBalcao& Descricao(LayoutBalcao l)
{
    static const char* const validade7 = "                            Este Cupom nao tem validade Fiscal";
    static const char* const asteriscos7 =
        "                        *********************************************";
    static const char* const validade4200 = "       Este Cupom nao tem validade Fiscal       ";
    static const char* const asteriscos42 = "******************************************";
    static const char* const validadeMargem = "                    Este Cupom não tem validade Fiscal";
    static const char* const asteriscosMargem =
        "               **********************************************";
    static const std::vector<ColunaBalcao> itens79{
        {C::Qtde, 4, A::Esquerda},   {C::Codigo, 10, A::Esquerda},    {C::CodigoFornecedor, 16, A::Esquerda},
        {C::Unidade, 3, A::Unidade}, {C::Descricao, 32, A::Esquerda}, {C::Unitario, 8, A::Direita}};
    static const DescricaoBalcao membros[] = {
        {46,
         15,
         "\x0f",
         false,
         57,
         57,
         DatasBalcao::Margem,
         "Qtde|Codigo|     Descricao      |Und| Valor ",
         {{C::Qtde, 4, A::Esquerda},
          {C::Codigo, 6, A::Esquerda},
          {C::Descricao, 20, A::Esquerda},
          {C::Unidade, 3, A::Unidade},
          {C::Unitario, 8, A::Direita}},
         false,
         TotaisBalcao::Margem,
         false,
         validadeMargem,
         asteriscosMargem,
         5},
        {80,
         0,
         "\x0f",
         false,
         79,
         79,
         DatasBalcao::Dezesseis,
         " Qtde | Codigo |          Descricao           |Und| Valor ",
         {{C::QtdeValor, 6, A::Direita},
          {C::Codigo, 9, A::Esquerda},
          {C::Descricao, 40, A::Esquerda},
          {C::Unidade, 3, A::Unidade},
          {C::Unitario, 8, A::Direita}},
         false,
         TotaisBalcao::Margem,
         false,
         validadeMargem,
         asteriscosMargem,
         5},
        {42,
         0,
         "\x12",
         true,
         42,
         79,
         DatasBalcao::Estreita,
         "Qtde| Cod |      Descricao       |Valor ",
         {{C::Qtde, 4, A::Esquerda},
          {C::Codigo, 5, A::Esquerda},
          {C::Unidade, 3, A::Unidade},
          {C::Descricao, 22, A::Esquerda},
          {C::Unitario, 8, A::Direita}},
         false,
         TotaisBalcao::Estreita,
         false,
         validade7,
         asteriscos7,
         5},
        {79, 0, "\x0f", true, 79, 79, DatasBalcao::Estreita,
         "Qtde|  Codigo  |  Codigo Barra  |Und|            Descricao           | Valor ", itens79, false,
         TotaisBalcao::Estreita, false, validade7, asteriscos7, 5},
        {79,
         0,
         "\x0f",
         true,
         79,
         79,
         DatasBalcao::Estreita,
         "Qtde|  Codigo  |Und|                    Descricao                   | Valor ",
         {{C::Qtde, 4, A::Esquerda},
          {C::Codigo, 10, A::Esquerda},
          {C::Unidade, 3, A::Unidade},
          {C::Detalhada, 48, A::Esquerda},
          {C::Unitario, 8, A::Direita}},
         false,
         TotaisBalcao::Estreita,
         true,
         validade7,
         asteriscos7,
         5},
        {42,
         0,
         "",
         true,
         42,
         42,
         DatasBalcao::Estreita4200,
         "Qtde| Cod |und|     Descricao    |Valor ",
         {{C::Qtde, 4, A::Esquerda},
          {C::Codigo, 5, A::Esquerda},
          {C::Unidade, 3, A::Unidade},
          {C::Descricao, 18, A::Esquerda},
          {C::Unitario, 8, A::Direita}},
         false,
         TotaisBalcao::Mp4200,
         false,
         validade4200,
         asteriscos42,
         7},
        {42,
         0,
         "",
         true,
         42,
         42,
         DatasBalcao::Estreita,
         "Qtde| Cod |und|   Descricao    | Tot Item ",
         {{C::Qtde, 4, A::Esquerda},
          {C::Codigo, 5, A::Esquerda},
          {C::Unidade, 3, A::Esquerda},
          {C::Descricao, 16, A::Esquerda},
          {C::TotalMoeda, 0, A::Nenhum}},
         true,
         TotaisBalcao::TotalItem,
         false,
         validade4200,
         asteriscos42,
         7},
    };
    return membros[int(l)];
}

// (width - length) div 2 blanks before the plain text; cut to the width when asked.
QString CentroBalcao(const QString& texto, int largura, bool cortar)
{
    QString t = TirarAcentos(texto);
    if (cortar)
        t = t.left(largura);
    return QString(qMax(0, (largura - int(t.size())) / 2), ' ') + t;
}

QString CampoItem(const ItemNota& item, const ColunaBalcao& c, const ContextoNota& ctx)
{
    QString t;
    switch (c.campo) {
    case C::Qtde:
        t = item.qtdeTexto;
        break;
    case C::QtdeValor:
        t = ValorNota(item.qtde, 7);
        break;
    case C::Codigo:
        t = TirarAcentos(item.codigo);
        break;
    case C::CodigoFornecedor:
        t = TirarAcentos(item.codigoFornecedor);
        break;
    case C::Descricao:
        t = TirarAcentos(item.descricao);
        break;
    case C::Detalhada:
        t = TirarAcentos(item.detalhada);
        break;
    case C::Unidade:
        t = TirarAcentos(item.unidade);
        break;
    case C::Unitario:
        t = ValorNota(item.precoVenda - item.vlDesconto, 8);
        break;
    case C::TotalMoeda:
        t = ctx.moeda + ValorNota(item.total, 8);
        break;
    }
    switch (c.ajuste) {
    case A::Esquerda:
        return CampoEsquerda(t, c.largura);
    case A::Direita:
        return CampoDireita(t, c.largura);
    case A::Unidade:
        return t + QString(qMax(0, 3 - int(t.size())), ' ');
    case A::Nenhum:
        break;
    }
    return t;
}

} // namespace

bool TituloImprimeBalcao(LayoutBalcao layout, const QString& titulo)
{
    switch (layout) {
    case LayoutBalcao::Bobina7cm:
        return titulo == "BalcãoVenda";
    case LayoutBalcao::Bobina12cm:
        return titulo == "BalcãoVenda" || titulo == "BalcãoVendaLocalização";
    case LayoutBalcao::Bobina12cmSemBarra:
        return titulo == "BalcãoVenda" || titulo == "BalcãoVendaMI";
    default:
        return true;
    }
}

QList<QByteArray> LinhasBalcao(LayoutBalcao layout, const DocumentoNota& doc, const ContextoNota& ctx,
                               const QString& titulo, const QString& observacao, const QString& memoVenda)
{
    const DescricaoBalcao& d = Descricao(layout);
    const QString recuo(d.recuo, ' ');
    QList<QByteArray> l{" ", " ", " "};
    auto texto = [&l](const QString& t) { l << CampoImpressora(t); };
    auto tracos = [&](int n) { texto(recuo + QString(n, '-')); };
    l << QByteArray(d.antesNome) +
             CampoImpressora(recuo + CentroBalcao(ctx.empresaNome, d.largura, d.cortar));
    texto(recuo + CentroBalcao(ctx.empresaDados, d.largura, d.cortar));
    texto(recuo + CentroBalcao(ctx.mensagemVenda, d.largura, d.cortar));
    l << " ";
    texto(recuo + CentroBalcao(ctx.titulo, d.largura, d.cortar));
    l << " ";
    tracos(d.tracos);
    const QString vendedor = TirarAcentos(doc.vendedor), cliente = TirarAcentos(doc.cliente);
    switch (d.datas) {
    case DatasBalcao::Margem:
        texto(recuo + "Data   : " + ctx.data + "       Hora     : " + ctx.hora);
        texto(recuo + "Vendedor :" + vendedor);
        texto(recuo + "Cliente  :" + cliente);
        break;
    case DatasBalcao::Dezesseis:
        texto(" Data     : " + ctx.data + "       Hora     : " + ctx.hora);
        texto(" Vendedor :" + vendedor);
        texto(" Cliente  :" + cliente);
        break;
    case DatasBalcao::Estreita:
    case DatasBalcao::Estreita4200:
        texto("Data    : " + ctx.data + "  Hora : " + ctx.hora);
        texto("Vendedor: " + vendedor.trimmed());
        texto("Cliente : " + cliente.trimmed());
        if (d.datas == DatasBalcao::Estreita4200)
            texto("Número  : " + TirarAcentos(doc.numero));
        break;
    }
    tracos(d.tracos);
    texto(recuo + QString::fromUtf8(d.cabecalho) + (d.linhaUnitario ? QString() : ctx.moeda));
    tracos(d.tracos);
    for (const ItemNota& item : doc.itens) {
        QStringList partes;
        for (const ColunaBalcao& c : d.colunas)
            partes << CampoItem(item, c, ctx);
        texto(recuo + partes.join('|'));
        if (d.linhaUnitario)
            texto("Valor Unitario: " + ctx.moeda + ValorNota(item.precoVenda - item.vlDesconto, 8));
    }
    tracos(d.tracosFim);
    const bool desconto = doc.descontoTotal > 0;
    switch (d.totais) {
    case TotaisBalcao::Margem:
        if (desconto)
            texto("               Total: " + ValorNota(doc.total + doc.descontoTotal, 8) + "  Desconto: " +
                  ValorNota(doc.descontoTotal, 8) + "  Total a Pagar: " + ValorNota(doc.total, 8));
        else
            texto(QString(47, ' ') + "Total a Pagar: " + ValorNota(doc.total, 8));
        break;
    case TotaisBalcao::Estreita:
        if (desconto)
            texto("Desconto: " + ValorNota(doc.descontoTotal, 8) +
                  "  Total a Pagar: " + ValorNota(doc.total, 8));
        else
            texto(QString(52, ' ') + "Total a Pagar: " + CampoDireita(ValorNota(doc.total, 9), 9));
        break;
    case TotaisBalcao::TotalItem:
        if (desconto) {
            texto("Desconto:" + QString(24, ' ') + ctx.moeda + ValorNota(doc.descontoTotal, 8));
            texto("Total a Pagar:" + QString(18, ' ') + ctx.moeda + ValorNota(doc.total, 8));
        } else {
            texto("Total a Pagar:" + QString(18, ' ') + ctx.moeda + ValorNota(doc.total, 9));
        }
        break;
    case TotaisBalcao::Mp4200:
        if (desconto)
            texto("Desconto: " + ValorNota(doc.descontoTotal, 8) +
                  "  Total a Pagar: " + ValorNota(doc.total, 8));
        else
            texto(QString(titulo == "orcamento" ? 35 : 36, ' ') +
                  "Total a Pagar: " + CampoDireita(ValorNota(doc.total, 9), 9));
        break;
    }
    tracos(d.tracosFim);
    // The margin members keep the margin before the observation, the 16 cm roll too.
    // The observation's lines each on a line of their own: a line break inside a raw line would
    // reach the printer as a bare control code.
    for (const QString& linha : SemControlesLinhas(observacao).split('\n'))
        texto(QString(d.totais == TotaisBalcao::Margem ? 15 : 0, ' ') + TirarAcentos(linha));
    if (d.memoVenda && !memoVenda.isEmpty()) {
        tracos(79);
        // Pieces of 80 characters; a piece that starts with a blank is left out.
        for (int k = 0; k <= 10 && 80 * k < memoVenda.size(); ++k)
            if (memoVenda.at(80 * k) != ' ')
                texto(memoVenda.mid(80 * k, 80));
        tracos(79);
    }
    if (d.totais != TotaisBalcao::TotalItem && d.totais != TotaisBalcao::Mp4200)
        l << "";
    texto(QString::fromUtf8(d.validade));
    l << "";
    texto(QString::fromUtf8(d.asteriscos));
    for (int i = 0; i < d.linhasFinais; ++i)
        l << "";
    return l;
}
