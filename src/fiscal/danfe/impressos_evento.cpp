// The printouts that accompany the DANFE: one NF-e event (correction letter, cancellation, the
// recipient's manifestations, EPEC and the other events of the list) and the voiding of a range of
// numbers. Neither has fiscal value, and both say so in their header.

#include "fiscal/danfe/danfe_rl.h"
#include "fiscal/danfe/desenho_impressos.h"
#include "fiscal/danfe/report_fortes.h"
#include "fiscal/dfe/chave_dfe.h"
#include "fiscal/dfe/tabelas_dfe.h"
#include "fiscal/dfe/texto_xml.h"
#include "fiscal/dfe/validador.h"
#include "fiscal/nfe/messages/evento_nfe.h"
#include "fiscal/nfe/messages/inutilizacao.h"
#include "fiscal/nfe/model/nfe.h"

#include <QDateTime>
#include <QFile>

namespace {

using report::Band;
using report::BandKind;
using report::ReportElement;
namespace im = impresso;

// Qt reads the bytes as UTF-8, so accented letters come out right only while the event model holds
// UTF-8.
QString QsEvento(const std::string& s)
{
    return QString::fromStdString(s);
}

QString DataHoraEvento(const nfe::DataHora& d)
{
    return d.vazia() ? QString() : QsEvento(d.dataBr()) + QLatin1Char(' ') + QsEvento(d.hora_());
}

// The fonts of the event and voiding printouts: every label in the chosen family, Courier a
// point smaller; the event's data labels bold when asked, the voiding's never.
struct FontesEvento
{
    QFont titulo, cabecalho, rotulo, dado, memo, rodape;

    FontesEvento(const TFonte& f, bool negritoNosDados)
    {
        const QString familia = f.Familia();
        // For Courier the title goes from 12 to 11 points, the values from 8 to 7 and the small
        // labels from 6 to 5.
        const double menos = f.Nome == nfCourierNew ? 1 : 0;
        titulo = im::Fonte(familia, 12 - menos, true);
        cabecalho = im::Fonte(familia, 8 - menos);
        rotulo = im::Fonte(familia, 6 - menos);
        // Bold needs both the printout's consent and the chosen font's setting. Memos use a font
        // of their own and stay regular.
        dado = im::Fonte(familia, 8 - menos, negritoNosDados && f.Negrito);
        memo = im::Fonte(familia, 8 - menos);
        rodape = im::Fonte(familia, 6 - menos);
    }
};

// A printout of boxes on an A4 sheet: a header with the logo and the title, boxes of fields,
// memos and the footer with the printing stamp.
class ImpressoEvento
{
public:
    // Prepares the page before any band exists. The margins must be settled before the width is
    // read, because boxes, memos and footer texts are all placed from W_; the 742 is only a
    // starting value. The logo is loaded here because cabecalho picks its layout from temLogo_.
    ImpressoEvento(TZEDiNFeDANFeRL& danfe, const QString& tituloRelatorio, bool negritoNosDados)
        : danfe_(danfe), f_(danfe.Fonte, negritoNosDados), W_(742)
    {
        r_.title = tituloRelatorio;
        r_.page.size = QPageSize(QPageSize::A4);
        TDFeReportFortes::AjustarMargem(r_, danfe);
        W_ = r_.page.contentPixels().width();
        temLogo_ = TDFeReportFortes::CarregarLogo(logo_, danfe.Logo);
        // An empty path or a file that does not exist leaves the image null, which marcaDagua
        // takes as no watermark.
        if (!danfe.MarcadAgua.isEmpty() && QFile::exists(danfe.MarcadAgua))
            marcaDagua_.load(danfe.MarcadAgua);
    }

    // This band has no page filter, unlike the blocks, so it heads every sheet. It has to be added
    // before marcaDagua runs, since that method looks it up by name.
    void cabecalho(const QString& titulo, const QString& linha1, const QString& linha2)
    {
        Band& b = r_.addBand(BandKind::PageHeader, 0, QStringLiteral("cabecalho"));
        // At a width of 742 the texts take 650 from 88 beside a logo, or 730 from 8 without one.
        // Both end at 738, just inside the frame.
        const double x = temLogo_ ? 88 : 8, w = temLogo_ ? W_ - 92 : W_ - 12;
        if (temLogo_)
            b.add(im::Imagem(QRectF(4, 4, 78, 60), logo_, QStringLiteral("logo")));
        b.add(im::Texto(QRectF(x, 6, w, 22), titulo, f_.titulo, Qt::AlignCenter, QStringLiteral("titulo")));
        b.add(im::Texto(QRectF(x, 30, w, 14), linha1, f_.cabecalho, Qt::AlignCenter));
        b.add(im::Texto(QRectF(x, 44, w, 14), linha2, f_.cabecalho, Qt::AlignCenter));
        b.add(im::Caixa(QRectF(0, 0, W_, 66)));
        b.height = 70;
    }

    // A box of fields: rows of (title, value, share of the width).
    struct Campo
    {
        // Callers fill this by position (title, value, share, optional name), so the order of the
        // members is part of its use. The share is a fraction of the page width, and a row fills
        // the sheet when its shares add up to 1.
        QString titulo, valor;
        double parte;
        QString nome = {};
    };
    // Draws a caption and a grid of boxed fields, and derives the band's height from the number of
    // rows: three rows give 13 + 3 * 26 + 4 = 95. The band is returned so that the caller can add
    // to it, as the event printout does with the bar code.
    Band& bloco(const QString& titulo, const std::vector<std::vector<Campo>>& linhas, const QString& nome)
    {
        // Blocks of page 1, under the header (a title band would print above it).
        Band& b = r_.addBand(BandKind::PageHeader, 0, nome);
        // Without this filter a page header band would come back on the later sheets of a long
        // correction.
        b.onPage = [](int pagina) { return pagina == 1; };
        b.add(im::Texto(QRectF(0, 0, W_, 12), titulo, f_.cabecalho, Qt::AlignLeft | Qt::AlignVCenter));
        double y = 13;
        for (const auto& linha : linhas) {
            double x = 0;
            for (const Campo& c : linha) {
                // With shares of 0.7 and 0.3 at a width of 742, the boxes are 519.4 and 222.6 wide
                // and the second starts at 519.4.
                const double w = W_ * c.parte;
                b.add(im::Caixa(QRectF(x, y, w, 26)));
                b.add(im::Texto(QRectF(x + 2, y + 1, w - 4, 9), c.titulo, f_.rotulo,
                                Qt::AlignLeft | Qt::AlignTop));
                // Values are plain texts without wrapping, so a long one does not make its row
                // taller than 26.
                b.add(im::Texto(QRectF(x + 3, y + 10, w - 6, 15), c.valor, f_.dado,
                                Qt::AlignLeft | Qt::AlignVCenter, c.nome));
                x += w;
            }
            y += 26;
        }
        b.height = y + 4;
        return b;
    }

    // A titled memo box as tall as its text, with the label of the next box at its foot when given.
    Band& memo(BandKind tipo, const QString& rotulo, const QString& texto, const QString& nome,
               const QString& rodape = {})
    {
        // A request for a title band becomes a page header limited to page 1, so that the memo
        // stands among the blocks in the order they were added instead of above the header. Other
        // kinds pass through unchanged.
        Band& b = r_.addBand(tipo == BandKind::Title ? BandKind::PageHeader : tipo, 0, nome);
        if (tipo == BandKind::Title)
            b.onPage = [](int pagina) { return pagina == 1; };
        double y = 0;
        if (!rotulo.isEmpty()) {
            b.add(im::Texto(QRectF(0, 0, W_, 12), rotulo, f_.cabecalho, Qt::AlignLeft | Qt::AlignVCenter,
                            QStringLiteral("rotulo")));
            y = 13;
        }
        // The text is measured with the same font and width it is drawn with below; change them
        // together, or the box no longer fits its text. The minimum of 20 gives even an empty text
        // a box 24 tall.
        const double altura = std::max(20.0, im::AlturaTexto(texto, f_.memo, W_ - 8));
        b.add(im::Caixa(QRectF(0, y, W_, altura + 4)));
        b.add(im::Memo(QRectF(4, y + 2, W_ - 8, altura), texto, f_.memo, false, Qt::AlignLeft | Qt::AlignTop,
                       QStringLiteral("memo")));
        // A labelled memo with a short text reaches 13 + 20 + 6 = 39 here, and its band is 41
        // tall. A label at the foot adds 13 more.
        y += altura + 6;
        if (!rodape.isEmpty()) {
            b.add(im::Texto(QRectF(0, y, W_, 12), rodape, f_.cabecalho, Qt::AlignLeft | Qt::AlignVCenter,
                            QStringLiteral("rodape")));
            y += 13;
        }
        b.height = y + 2;
        return b;
    }

    void rodape(const QString& esquerda, const QString& direita)
    {
        Band& b = r_.addBand(BandKind::PageFooter, 14, QStringLiteral("rodape"));
        // The rule is drawn even when both texts are empty. Each text keeps to its own half of the
        // width, so a missing one leaves its half blank.
        b.add(im::LinhaH(0, 1, W_));
        if (!esquerda.isEmpty())
            b.add(im::Texto(QRectF(0, 2, W_ / 2, 11), esquerda, f_.rodape, Qt::AlignLeft | Qt::AlignVCenter,
                            QStringLiteral("impressao")));
        if (!direita.isEmpty())
            b.add(im::Texto(QRectF(W_ / 2, 2, W_ / 2, 11), direita, f_.rodape,
                            Qt::AlignRight | Qt::AlignVCenter, QStringLiteral("sistema")));
    }

    // Where a band ends when the bands of the sheet stand one under the other from the top of the
    // page: the header, then the boxes present down to it; one that is not printed ends where
    // the last present before it ends.
    double fundoDa(const QStringList& ordem, const QString& faixa) const
    {
        // Adds up the visible bands in the order of the list, including the one asked for. A name
        // without a band adds nothing, and a name that is not in the list gives the sum of them
        // all. A header of 70 and a note block of 81 give 151 for the note.
        double fundo = 0;
        for (const QString& nome : ordem) {
            for (const Band& b : r_.bands)
                if (b.name == nome && b.visible)
                    fundo += b.height;
            if (nome == faixa)
                break;
        }
        return fundo;
    }

    // The watermark stands behind the boxes of the first sheet, centred across the page, its top
    // at `topo` from the top of the page's printed area.
    void marcaDagua(double topo)
    {
        Band* b = r_.band(QStringLiteral("cabecalho"));
        if (marcaDagua_.isNull() || !b)
            return;
        // Going in front of the other elements puts the picture under the header's texts. At a
        // width of 742 its left edge is at 207.5. It is 234 tall in a band of 70, so it reaches
        // down over the blocks below, and a negative top is raised to 0.
        b->elements.insert(b->elements.begin(),
                           im::Imagem(QRectF((W_ - 327) / 2, std::max(0.0, topo), 327, 234), marcaDagua_,
                                      QStringLiteral("marcaDagua")));
        // The header repeats on every sheet, so the picture's visibility is set again at each
        // placement: shown on page 1, hidden on the others.
        b->onPlace = [](Band& faixa, int pagina) {
            if (ReportElement* m = faixa.find(QStringLiteral("marcaDagua")))
                m->visible = pagina == 1;
        };
    }

    report::PreparedReport preparar() { return report::Prepare(r_); }
    report::Report& relatorio() { return r_; }
    double largura() const { return W_; }
    const FontesEvento& fontes() const { return f_; }

private:
    TZEDiNFeDANFeRL& danfe_;
    FontesEvento f_;
    double W_;
    // The builder methods above append to this one report, so the order in which they are called
    // is the order of the bands.
    report::Report r_;
    QImage logo_, marcaDagua_;
    bool temLogo_ = false;
};

// What the printout shows of an event type: its title, and which boxes carry what.
struct LeiauteEvento
{
    QString titulo;
    // The flags, not the texts, decide whether a box is drawn: a cancellation with an empty reason
    // still gets its box. The correction flag also puts the label of the correction at the foot of
    // the conditions.
    bool justificativa = false, condicoes = false, correcao = false;
    QString rotuloCondicoes = QStringLiteral("CONDIÇÕES DE USO");
    QString textoJustificativa, textoCondicoes, textoCorrecao;
};

// Picks title, boxes and texts by the event code. The events handled first set their flags
// outright; those in the last branch only fill texts, and their flags follow from them. The
// separator in quebra is applied to the correction letter's texts alone.
LeiauteEvento LeiauteDoEvento(const nfe::TInfEvento& e, const QString& quebra)
{
    const nfe::TDetEvento& d = e.detEvento;
    const QString codigo = QsEvento(e.GetTipoEvento());
    LeiauteEvento l;
    auto dinheiro = [](const nfe::Decimal& v) { return TZEDiDFeDANFeReport::Dinheiro(v); };
    if (codigo == QLatin1String("110110")) {
        l.titulo = QStringLiteral("CARTA DE CORREÇÃO ELETRÔNICA");
        l.condicoes = l.correcao = true;
        // The second replacement moves the first numbered condition to a line of its own: "com: I
        // - x" becomes "com:" followed by "I - x" on the next line.
        l.textoCondicoes = im::QuebrasDeLinha(QsEvento(d.xCondUso()), quebra)
                               .replace(QStringLiteral(": I"), QStringLiteral(":\r\nI"));
        l.textoCorrecao = im::QuebrasDeLinha(QsEvento(d.xCorrecao), quebra);
    } else if (codigo == QLatin1String("110111")) {
        l.titulo = QStringLiteral("CANCELAMENTO DE NF-E");
        l.justificativa = true;
        l.textoJustificativa = QsEvento(d.xJust);
    } else if (codigo == QLatin1String("210200") || codigo == QLatin1String("210210") ||
               codigo == QLatin1String("210220") || codigo == QLatin1String("210240")) {
        l.titulo = codigo == QLatin1String("210200")   ? QStringLiteral("CONFIRMAÇÃO DA OPERAÇÃO")
                   : codigo == QLatin1String("210210") ? QStringLiteral("CIÊNCIA DA EMISSÃO/OPERAÇÃO")
                   : codigo == QLatin1String("210220") ? QStringLiteral("DESCONHECIMENTO DA OPERAÇÃO")
                                                       : QStringLiteral("OPERAÇÃO NÃO REALIZADA");
        l.justificativa = true;
        // Of the four manifestations only this one prints a reason. The other three keep an empty
        // justification box.
        if (codigo == QLatin1String("210240"))
            l.textoJustificativa = QsEvento(d.xJust);
    } else if (codigo == QLatin1String("110140")) {
        l.titulo = QStringLiteral("EVENTO PRÉVIO DE EMISSÃO EM CONTINGÊNCIA - EPEC");
        l.condicoes = true;
        l.rotuloCondicoes = QStringLiteral("DESCRIÇÃO");
        // The labels are padded to sixteen characters so that the colons line up in a fixed-width
        // font.
        l.textoCondicoes = QStringLiteral("Destinatário    : ") +
                           FormatarCNPJouCPF(QsEvento(d.dest.CNPJCPF)) +
                           QStringLiteral("\r\nValor da Nota   : ") + dinheiro(d.vNF) +
                           QStringLiteral("\r\nValor do ICMS   : ") + dinheiro(d.vICMS) +
                           QStringLiteral("\r\nValor do ICMS ST: ") + dinheiro(d.vST);
    } else {
        // The other events: their title, and the boxes their data fill.
        if (codigo == QLatin1String("111500") || codigo == QLatin1String("111501"))
            l.titulo = QStringLiteral("EVENTO DE PEDIDO DE PRORROGAÇÃO");
        else if (codigo == QLatin1String("111502") || codigo == QLatin1String("111503")) {
            l.titulo = QStringLiteral("EVENTO DE CANCELAMENTO DO PEDIDO DE PRORROGAÇÃO");
            l.rotuloCondicoes = QStringLiteral("Identificação do Pedido Cancelado");
            l.textoCondicoes = QsEvento(d.idPedidoCancelado);
        } else if (codigo == QLatin1String("110112")) {
            l.titulo = QStringLiteral("CANCELAMENTO DE NF-E POR SUBSTITUIÇÃO");
            l.textoJustificativa = QsEvento(d.xJust) + QStringLiteral("\r\n") + QsEvento(d.chNFeRef);
        } else if (codigo == QLatin1String("110130")) {
            l.titulo = QStringLiteral("EVENTO DE COMPROVANTE DE ENTREGA");
            l.rotuloCondicoes = QStringLiteral("DESCRIÇÃO");
            l.textoCondicoes = QStringLiteral("Destinatário: ") + QsEvento(d.xNome) +
                               QStringLiteral("\r\nData/Hora   : ") + QsEvento(d.dhEntrega.dataHora()) +
                               QStringLiteral("\r\nNum. Doc.   : ") + QsEvento(d.nDoc);
        } else if (codigo == QLatin1String("110131")) {
            l.titulo = QStringLiteral("EVENTO DE CANCELAMENTO DO COMPROVANTE DE ENTREGA");
        } else if (codigo == QLatin1String("110150")) {
            l.titulo = QStringLiteral("EVENTO DE ATOR INTERESSADO");
            l.rotuloCondicoes = QStringLiteral("ATOR");
            // Without any authorized party the joined text is empty, so the box is left out
            // altogether.
            QStringList atores;
            for (const auto& a : d.autXML)
                atores << QStringLiteral("CNPJ/CPF: ") + FormatarCNPJouCPF(QsEvento(a.CNPJCPF));
            l.textoCondicoes = atores.join(QStringLiteral("\r\n"));
        } else if (codigo == QLatin1String("110192") || codigo == QLatin1String("110193")) {
            l.titulo = codigo == QLatin1String("110192")
                           ? QStringLiteral("INSUCESSO DE ENTREGA DE NFE")
                           : QStringLiteral("CANCELAMENTO DE INSUCESSO DE ENTREGA DE NFE");
            l.textoJustificativa = QsEvento(d.xJustMotivo);
        } else if (codigo == QLatin1String("110750") || codigo == QLatin1String("110751")) {
            l.titulo = codigo == QLatin1String("110750") ? QStringLiteral("ECONF")
                                                         : QStringLiteral("CANCELAMENTO DE ECONF");
        } else {
            // A code not listed above is titled with its own description, so an event type without
            // a branch here still prints.
            l.titulo = QsEvento(e.GetDescEvento()).toUpper();
        }
        // This has to follow all the branches, as it reads the texts they set. Code 110131 sets
        // only a title, so it gets neither box.
        l.justificativa = !l.textoJustificativa.isEmpty();
        l.condicoes = !l.textoCondicoes.isEmpty();
    }
    return l;
}

// The emitter or recipient of the event's note.
std::vector<std::vector<ImpressoEvento::Campo>> CamposParte(const std::string& nome,
                                                            const std::string& documento,
                                                            const nfe::TEndereco& e, const std::string& ie)
{
    // A complement follows the number after a space: "Rua A", "10" and "Sala 2" give "Rua A, 10
    // Sala 2".
    QString endereco = QsEvento(e.xLgr) + QStringLiteral(", ") + QsEvento(e.nro);
    if (!e.xCpl.empty())
        endereco += QLatin1Char(' ') + QsEvento(e.xCpl);
    // The shares of each row add up to 1, as in 0.4 + 0.25 + 0.1 + 0.25 for the last, so widening
    // one cell means narrowing another. A CEP of 0 prints as a blank cell.
    return {{{QStringLiteral("NOME / RAZÃO SOCIAL"), QsEvento(nome), 0.7},
             {QStringLiteral("CNPJ / CPF"), FormatarCNPJouCPF(QsEvento(documento)), 0.3}},
            {{QStringLiteral("ENDEREÇO"), endereco, 0.5},
             {QStringLiteral("BAIRRO / DISTRITO"), QsEvento(e.xBairro), 0.3},
             {QStringLiteral("CEP"), e.CEP > 0 ? FormatarCEP(e.CEP) : QString(), 0.2}},
            {{QStringLiteral("MUNICÍPIO"), QsEvento(e.xMun), 0.4},
             {QStringLiteral("FONE / FAX"), FormatarFone(QsEvento(e.fone)), 0.25},
             {QStringLiteral("UF"), QsEvento(e.UF), 0.1},
             {QStringLiteral("INSCRIÇÃO ESTADUAL"), QsEvento(ie), 0.25}}};
}

QString CarimboImpressao()
{
    return QDateTime::currentDateTime().toString(QStringLiteral("dd/MM/yyyy hh:mm:ss"));
}

} // namespace

// Builds the event's sheet from the top down: header, note, event, reason, parties, conditions,
// correction and footer. The watermark comes after them because its position depends on the
// heights of the bands already added. The note may be null: the blocks of the two parties are then
// left out, and the rest comes from the event and its answer.
report::PreparedReport TfrlDANFeEventoRLRetrato(TZEDiNFeDANFeRL& danfe,
                                                const nfe::TInfEventoCollectionItem& item,
                                                const nfe::TNFe* nota)
{
    const nfe::TInfEvento& e = item.InfEvento;
    const nfe::TRetInfEvento& ret = item.RetInfEvento;
    // The cells below cut the access key by position, counted from 0: year at 2, month at 4, model
    // at 20, series at 22 and the nine digits of the number at 25. So "2503" at position 2 prints
    // as 03/25, and number 000001234 as 000.001.234. QString::mid gives an empty text past the
    // end, so a missing key leaves these cells without digits instead of failing.
    const QString chave = ChaveDoId(QsEvento(e.chNFe));
    const LeiauteEvento l = LeiauteDoEvento(e, danfe.QuebraDeLinha());
    ImpressoEvento impresso(
        danfe, nota ? SomenteNumeros(QsEvento(nota->infNFe.Id)) : QStringLiteral("Evento"), true);
    impresso.cabecalho(
        l.titulo, QStringLiteral("Não possui valor fiscal. Simples representação do evento indicado abaixo."),
        QStringLiteral("CONSULTE A AUTENTICIDADE NO SITE DA SEFAZ AUTORIZADORA."));

    // The note's block comes from the key itself, with or without the note.
    Band& notaBloco = impresso.bloco(
        QStringLiteral("NOTA FISCAL ELETRÔNICA"),
        {{{QStringLiteral("MODELO"), chave.mid(20, 2), 0.1},
          {QStringLiteral("SÉRIE"), chave.mid(22, 3), 0.1},
          {QStringLiteral("NÚMERO"),
           chave.mid(25, 3) + QLatin1Char('.') + chave.mid(28, 3) + QLatin1Char('.') + chave.mid(31, 3), 0.2},
          {QStringLiteral("MÊS / ANO DA EMISSÃO"), chave.mid(4, 2) + QLatin1Char('/') + chave.mid(2, 2), 0.2},
          {QStringLiteral("CHAVE DE ACESSO"), FormatarChaveAcesso(chave), 0.4}}},
        QStringLiteral("nota"));
    // The block's single row ends at 43. The bars start there, 34 tall and centred with 30% of the
    // width on each side, and the extra 38 makes the band 81 tall. The reference is used only
    // before the next band is added; keep it so, since adding a band may move the others.
    notaBloco.add(im::Barras(QRectF(impresso.largura() * 0.3, notaBloco.height, impresso.largura() * 0.4, 34),
                             chave, QStringLiteral("barras")));
    notaBloco.height += 38;

    // A zero code means there is no answer yet, and the cell stays blank instead of showing a zero
    // and a dash.
    const QString status = ret.cStat != 0
                               ? QString::number(ret.cStat) + QStringLiteral(" - ") + QsEvento(ret.xMotivo)
                               : QString();
    // A year before 1900 counts as a date that was not set.
    const QString registro = ret.dhRegEvento.ano >= 1900 ? DataHoraEvento(ret.dhRegEvento) : QString();
    impresso.bloco(
        QStringLiteral("EVENTO"),
        {{{QStringLiteral("ORGAO"), QString::number(e.GetcOrgao()), 0.1},
          {QStringLiteral("AMBIENTE"),
           e.tpAmb == taProducao ? QStringLiteral("PRODUÇÃO")
                                 : QStringLiteral("HOMOLOGAÇÃO - SEM VALOR FISCAL"),
           0.35},
          {QStringLiteral("DATA / HORA DO EVENTO"), DataHoraEvento(e.dhEvento), 0.25},
          {QStringLiteral("EVENTO"), QsEvento(e.GetTipoEvento()), 0.3}},
         {{QStringLiteral("DESCRIÇÃO DO EVENTO"), l.titulo, 0.6, QStringLiteral("descricao")},
          {QStringLiteral("SEQUÊNCIA DO EVENTO"), QString::number(e.nSeqEvento), 0.2},
          {QStringLiteral("VERSÃO DO EVENTO"), QsEvento(e.versaoEvento), 0.2}},
         {{QStringLiteral("STATUS"), status, 0.5, QStringLiteral("status")},
          {QStringLiteral("PROTOCOLO"), QsEvento(ret.nProt), 0.25},
          {QStringLiteral("DATA / HORA DO REGISTRO"), registro, 0.25, QStringLiteral("registro")}}},
        QStringLiteral("evento"));
    if (l.justificativa)
        impresso.memo(BandKind::Title, QStringLiteral("JUSTIFICATIVA"), l.textoJustificativa,
                      QStringLiteral("justificativa"));
    // The parties' names and addresses are read from the note alone. When it is absent, fundoDa
    // finds no bands of these two names and the watermark moves up.
    if (nota) {
        impresso.bloco(QStringLiteral("EMITENTE"),
                       CamposParte(nota->Emit.xNome, nota->Emit.CNPJCPF, nota->Emit.EnderEmit, nota->Emit.IE),
                       QStringLiteral("emitente"));
        impresso.bloco(QStringLiteral("DESTINATÁRIO / REMETENTE"),
                       CamposParte(nota->Dest.xNome, nota->Dest.CNPJCPF, nota->Dest.EnderDest, nota->Dest.IE),
                       QStringLiteral("destinatario"));
    }
    // The conditions close the first sheet's boxes; being the first closing band they leave the
    // page's content for the correction, which has a sheet of its own after them (and runs on to
    // further sheets when it is long).
    if (l.condicoes)
        impresso.memo(BandKind::Summary, l.rotuloCondicoes, l.textoCondicoes, QStringLiteral("condicoes"),
                      l.correcao ? QStringLiteral("CORREÇÃO") : QString());
    // The label is empty because the conditions memo already carries it at its foot. The page
    // break is unconditional, so the correction starts a new sheet however short it is.
    if (l.correcao)
        impresso.memo(BandKind::Summary, QString(), l.textoCorrecao, QStringLiteral("correcao"))
            .newPageBefore = [](int) { return true; };
    // Without a user name the date and time are left out as well.
    impresso.rodape(danfe.Usuario.isEmpty() ? QString()
                                            : QStringLiteral("DATA / HORA DA IMPRESSÃO: ") +
                                                  CarimboImpressao() + QStringLiteral(" - ") + danfe.Usuario,
                    danfe.Sistema);
    // The watermark, for the correction letter and the EPEC, is centred over the sheet down to the
    // correction's box, and for the cancellation and the manifestations down to the recipient's:
    // its top is half that height less half its own. The other events keep it behind the note's
    // box.
    const QStringList ordem = {QStringLiteral("cabecalho"), QStringLiteral("nota"),
                               QStringLiteral("evento"),    QStringLiteral("justificativa"),
                               QStringLiteral("emitente"),  QStringLiteral("destinatario"),
                               QStringLiteral("condicoes"), QStringLiteral("correcao")};
    const QString tipo = QsEvento(e.GetTipoEvento());
    // Stays empty for the events that have no band to centre on, which selects the fixed position
    // below.
    QString ate;
    if (tipo == QLatin1String("110110") || tipo == QLatin1String("110140"))
        ate = QStringLiteral("correcao");
    else if (tipo == QLatin1String("110111") || tipo == QLatin1String("210200") ||
             tipo == QLatin1String("210210") || tipo == QLatin1String("210220") ||
             tipo == QLatin1String("210240"))
        ate = QStringLiteral("destinatario");
    // A cancellation with a note and a short reason adds up to 70 + 81 + 95 + 41 + 95 + 95 = 477,
    // so the top is 238.5 - 117 = 121.5. Without the note the sum is 287 and the top 26.5. The
    // other events get 70 + 60 = 130. The header's height must therefore be final by now.
    impresso.marcaDagua(ate.isEmpty() ? impresso.fundoDa(ordem, QStringLiteral("cabecalho")) + 60
                                      : impresso.fundoDa(ordem, ate) / 2 - 234.0 / 2);
    return impresso.preparar();
}

// Prints a voided range from two sources, the authority's answer and the request, choosing between
// them field by field. The note in the last parameter is ignored; it has no name for that reason.
report::PreparedReport TfrmNFeDAInutRLRetrato(TZEDiNFeDANFeRL& danfe, const TinutNFe& inutilizacao,
                                              const nfe::TNFe*)
{
    // The authority's answer, or the request itself while there is none.
    const TRetInutNFe& r = inutilizacao.RetInutNFe;
    // Zero in the answer counts as not given: an answer of 0 with a request of 55 prints 55. A
    // series of 0 in the answer likewise falls back to the request's.
    auto numero = [](int resposta, int pedido) { return resposta != 0 ? resposta : pedido; };
    // The environment is chosen by whether the answer has a status code, not by its own value,
    // unlike the numbers above.
    const TpcnTipoAmbiente ambiente = r.cStat != 0 ? r.tpAmb : inutilizacao.tpAmb;
    ImpressoEvento impresso(danfe, QStringLiteral("Inutilização"), false);
    impresso.cabecalho(
        QStringLiteral("INUTILIZAÇÃO DE NUMERAÇÃO DA NF-E"),
        QStringLiteral("Não possui valor fiscal, simples representação do fato indicado abaixo."),
        QStringLiteral("CONSULTE A AUTENTICIDADE NO SITE DA SEFAZ AUTORIZADORA."));
    // The date is added after a space even when there is no protocol number, which is why the cell
    // trims the result.
    QString protocolo = r.nProt;
    if (r.dhRecbto.isValid())
        protocolo += QLatin1Char(' ') + r.dhRecbto.toString(QStringLiteral("dd/MM/yyyy hh:mm:ss"));
    impresso.bloco(
        QStringLiteral("INUTILIZAÇÃO DE NUMERAÇÃO"),
        {{{QStringLiteral("ORGÃO"), QString::number(numero(r.cUF, inutilizacao.cUF)), 0.15},
          {QStringLiteral("AMBIENTE"),
           ambiente == taProducao ? QStringLiteral("PRODUÇÃO")
                                  : QStringLiteral("HOMOLOGAÇÃO - SEM VALOR FISCAL"),
           0.45},
          {QStringLiteral("ANO"), QString::number(numero(r.ano, inutilizacao.ano)), 0.1},
          {QStringLiteral("MODELO"), QString::number(numero(r.mod, inutilizacao.mod)), 0.1},
          {QStringLiteral("SÉRIE"), QString::number(numero(r.serie, inutilizacao.serie)), 0.2}},
         {{QStringLiteral("NÚMERAÇÃO INUTILIZADA"),
           QString::number(numero(r.nNFIni, inutilizacao.nNFIni)) + QStringLiteral(" a ") +
               QString::number(numero(r.nNFFin, inutilizacao.nNFFin)),
           0.3},
          {QStringLiteral("STATUS"),
           r.cStat != 0 ? QString::number(r.cStat) + QStringLiteral(" - ") + r.xMotivo : QString(), 0.4},
          {QStringLiteral("Nº PROTOCOLO"), protocolo.trimmed(), 0.3}}},
        QStringLiteral("inutilizacao"));
    // The answer's reason wins when it has one. The configured separator is then turned into line
    // breaks, before the memo measures the text.
    const QString justificativa = r.xJust.isEmpty() ? inutilizacao.xJust : r.xJust;
    impresso.memo(BandKind::Title, QStringLiteral("JUSTIFICATIVA"),
                  im::QuebrasDeLinha(justificativa, danfe.QuebraDeLinha()), QStringLiteral("justificativa"));
    // The system name is trimmed first, so one made of blanks counts as missing. The right side
    // then shows system and user, whichever of them is present, or a fixed credit when both are
    // missing.
    const QString sistema = danfe.Sistema.trimmed();
    QString direita;
    if (!sistema.isEmpty() && !danfe.Usuario.isEmpty())
        direita = sistema + QStringLiteral(" - ") + danfe.Usuario;
    else if (!danfe.Usuario.isEmpty())
        direita = danfe.Usuario;
    else if (!sistema.isEmpty())
        direita = sistema;
    else
        direita = QStringLiteral("Desenvolvido por Projeto ZEDi - www.projetozedi.com.br");
    // Unlike the event printout, the time stamp is printed here whether or not there is a user
    // name.
    impresso.rodape(QStringLiteral("DATA E HORA DA IMPRESSÃO: ") + CarimboImpressao(), direita);
    // The voiding's boxes are drawn with a one-pixel pen, in print and in PDF alike.
    return impresso.preparar();
}
