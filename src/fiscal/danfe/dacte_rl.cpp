// The DACTE and the CT-e event printout: the emitter and the document's identification with the
// key as Code 128 and the QR code, the route, the parties, the cargo, the service values and the
// ICMS, the documents carried, the road modal, the observations and the notices of the document's
// state; the event's title lines, the document and emitter, the event and its details.

#include "fiscal/danfe/dacte_rl.h"

#include "fiscal/cte/model/cte.h"
#include "fiscal/danfe/desenho_impressos.h"
#include "fiscal/danfe/report_fortes.h"
#include "fiscal/danfe/saida_impressos.h"
#include "fiscal/dfe/chave_dfe.h"
#include "fiscal/dfe/texto_xml.h"
#include "fiscal/dfe/validador.h"

#include <QLocale>

namespace {

using report::Band;
using report::BandKind;
namespace im = impresso;

QString Q(const std::string& s)
{
    return QString::fromStdString(s);
}

QString ChaveDoConhecimento(const cte::TCTe& c)
{
    return SomenteNumeros(Q(c.infCte.Id));
}

QString DataHoraDacte(const dfe::DataHora& d)
{
    if (d.vazia())
        return {};
    return QStringLiteral("%1/%2/%3 %4:%5:%6")
        .arg(d.dia, 2, 10, QChar('0'))
        .arg(d.mes, 2, 10, QChar('0'))
        .arg(d.ano, 4, 10, QChar('0'))
        .arg(d.hora, 2, 10, QChar('0'))
        .arg(d.minuto, 2, 10, QChar('0'))
        .arg(d.segundo, 2, 10, QChar('0'));
}

QString ValorDacte(const dfe::Decimal& v, int casas = 2)
{
    return QLocale(QLocale::Portuguese, QLocale::Brazil)
        .toString(QString::fromStdString(v.formatar(casas)).toDouble(), 'f', casas);
}

// The party blocks: title, name, address, town, document, state registration, phone.
struct ParteDacte
{
    QString titulo, nome, endereco, municipio, documento, ie, fone;
};

ParteDacte Parte(const char* titulo, const std::string& nome, const cte::TEndereco& e, const std::string& doc,
                 const std::string& ie, const std::string& fone)
{
    ParteDacte p;
    p.titulo = QString::fromUtf8(titulo);
    p.nome = Q(nome);
    p.endereco = Q(e.xLgr) + (e.nro.empty() ? QString() : QStringLiteral(", ") + Q(e.nro)) +
                 (e.xBairro.empty() ? QString() : QStringLiteral(" - ") + Q(e.xBairro));
    p.municipio = Q(e.xMun) + QStringLiteral(" - ") + Q(e.UF) +
                  (e.CEP ? QStringLiteral("   CEP: ") + FormatarCEP(e.CEP) : QString());
    p.documento = doc.empty() ? QString() : FormatarCNPJouCPF(Q(doc));
    p.ie = Q(ie);
    p.fone = fone.empty() ? QString() : FormatarFone(Q(fone));
    return p;
}

// The notice of the document's state, empty for an authorised one in production.
QStringList AvisosDacte(const cte::TCTe& c, bool cancelada)
{
    QStringList l;
    if (c.protCTe.cStat == 101 || cancelada)
        l << QStringLiteral("CT-e CANCELADO");
    if (c.ide.tpAmb == taHomologacao)
        l << QStringLiteral("AMBIENTE DE HOMOLOGAÇÃO - SEM VALOR FISCAL");
    if (c.protCTe.nProt.empty() && c.ide.tpEmis == teNormal)
        l << QStringLiteral("CT-e SEM AUTORIZAÇÃO DE USO DA SEFAZ");
    return l;
}

report::PreparedReport FormularioDacte(TZEDiCTeDACTeRL& d, const cte::TCTe& c)
{
    report::Report r;
    r.title = QStringLiteral("DACTE - Conhecimento de Transporte Eletrônico");
    const bool a5 = d.TamanhoPapel == tpA5;
    r.page.size = QPageSize(a5 ? QPageSize::A5 : QPageSize::A4);
    if (d.TipoDACTe == tiPaisagem || a5)
        r.page.orientation = QPageLayout::Landscape;
    TDFeReportFortes::AjustarMargem(r, d);
    const double W = r.page.contentPixels().width();
    const QFont titulo = im::Fonte(QStringLiteral("Arial"), 11, true),
                rotulo = im::Fonte(QStringLiteral("Arial"), 5.5),
                dado = im::Fonte(QStringLiteral("Arial"), 7.5, true),
                texto = im::Fonte(QStringLiteral("Arial"), 7),
                aviso = im::Fonte(QStringLiteral("Arial"), 14, true);
    // A labelled box: the caption on top, the value under it.
    auto caixa = [&](Band& b, double x, double y, double w, double h, const QString& legenda,
                     const QString& valor, const QString& nome = {},
                     int alinhamento = Qt::AlignLeft | Qt::AlignVCenter) {
        b.add(im::Caixa(QRectF(x, y, w, h)));
        b.add(im::Texto(QRectF(x + 2, y + 1, w - 4, 8), legenda, rotulo));
        b.add(im::Memo(QRectF(x + 2, y + 9, w - 4, h - 10), valor, dado, false, alinhamento, nome));
    };

    // Emitter, title, identification, key and protocol.
    Band& h = r.addBand(BandKind::PageHeader, 0, QStringLiteral("rlb_01_Recibo"));
    QImage logo;
    const bool temLogo = TDFeReportFortes::CarregarLogo(logo, d.Logo);
    const double xEmit = temLogo ? 86 : 4;
    if (temLogo)
        h.add(im::Imagem(QRectF(4, 4, 78, 60), logo, QStringLiteral("rliLogo")));
    const cte::TEnderEmit& en = c.Emit.enderEmit;
    const QString doc = SomenteNumeros(Q(c.Emit.CNPJCPF));
    QStringList emitente{
        Q(en.xLgr) + QStringLiteral(", ") + Q(en.nro) + QStringLiteral(" - ") + Q(en.xBairro),
        Q(en.xMun) + QStringLiteral(" - ") + Q(en.UF) + QStringLiteral("   CEP: ") + FormatarCEP(en.CEP),
        QStringLiteral("CNPJ/CPF: ") + FormatarCNPJouCPF(doc) + QStringLiteral("   IE: ") + Q(c.Emit.IE),
        QStringLiteral("TEL.: ") + FormatarFone(Q(en.fone))};
    const double wEmit = W * 0.45;
    h.add(im::Caixa(QRectF(0, 0, wEmit, 92)));
    h.add(im::Texto(QRectF(xEmit, 4, wEmit - xEmit - 4, 14), Q(c.Emit.xNome), dado,
                    Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("rlmEmitente")));
    h.add(im::Memo(QRectF(xEmit, 20, wEmit - xEmit - 4, 70), emitente.join('\n'), texto, false,
                   Qt::AlignLeft | Qt::AlignTop, QStringLiteral("rlmDadosEmitente")));
    h.add(im::Caixa(QRectF(wEmit, 0, W * 0.3, 92)));
    h.add(im::Texto(QRectF(wEmit, 2, W * 0.3, 16), QStringLiteral("DACTE"), titulo, Qt::AlignCenter));
    h.add(im::Memo(QRectF(wEmit + 4, 18, W * 0.3 - 8, 24),
                   QStringLiteral("Documento Auxiliar do Conhecimento de Transporte Eletrônico"), texto,
                   false, Qt::AlignHCenter | Qt::AlignTop));
    h.add(
        im::Texto(QRectF(wEmit + 4, 46, W * 0.3 - 8, 10), QStringLiteral("MODAL"), rotulo, Qt::AlignCenter));
    static const QStringList modais{QStringLiteral("RODOVIÁRIO"), QStringLiteral("AÉREO"),
                                    QStringLiteral("AQUAVIÁRIO"), QStringLiteral("FERROVIÁRIO"),
                                    QStringLiteral("DUTOVIÁRIO"), QStringLiteral("MULTIMODAL")};
    h.add(im::Texto(QRectF(wEmit + 4, 56, W * 0.3 - 8, 14), modais.value(int(c.ide.modal)), dado,
                    Qt::AlignCenter, QStringLiteral("rllModal")));
    const QString qr = Q(c.infCTeSupl.qrCodCTe).trimmed();
    if (!qr.isEmpty())
        h.add(im::Imagem(QRectF(W - 92, 0, 90, 90), im::ImagemQRCode(qr, 90), QStringLiteral("imgQRCode")));
    const double y1 = 96;
    QLocale br(QLocale::Portuguese, QLocale::Brazil);
    const QStringList rot{QStringLiteral("MODELO"), QStringLiteral("SÉRIE"), QStringLiteral("NÚMERO"),
                          QStringLiteral("FL"), QStringLiteral("DATA E HORA DE EMISSÃO")};
    const QStringList val{QString::number(c.ide.mod), QString::number(c.ide.serie),
                          QString::number(c.ide.nCT), QStringLiteral("1/1"), DataHoraDacte(c.ide.dhEmi)};
    const double partes[] = {0.08, 0.08, 0.12, 0.06, 0.2};
    double x = 0;
    for (int i = 0; i < rot.size(); ++i) {
        caixa(h, x, y1, W * partes[i], 24, rot[i], val[i], {}, Qt::AlignCenter);
        x += W * partes[i];
    }
    const QString chave = ChaveDoConhecimento(c);
    h.add(im::Caixa(QRectF(x, y1, W - x, 70)));
    h.add(im::Barras(QRectF(x + 8, y1 + 2, W - x - 16, 34), chave, QStringLiteral("RLBarcode1")));
    h.add(im::Texto(QRectF(x + 2, y1 + 38, W - x - 4, 8), QStringLiteral("CHAVE DE ACESSO"), rotulo));
    h.add(im::Texto(QRectF(x + 2, y1 + 46, W - x - 4, 12), FormatarChaveAcesso(chave), dado, Qt::AlignCenter,
                    QStringLiteral("rllChave")));
    h.add(im::Texto(QRectF(x + 2, y1 + 58, W - x - 4, 10),
                    QStringLiteral("Consulta em https://dfe-portal.svrs.rs.gov.br/cte"), rotulo,
                    Qt::AlignCenter));
    caixa(h, 0, y1 + 24, W * 0.27, 24, QStringLiteral("TIPO DO CT-E"), Q(cte::TpCTToStrText(c.ide.tpCTe)));
    caixa(h, W * 0.27, y1 + 24, W * 0.27, 24, QStringLiteral("TIPO DO SERVIÇO"),
          Q(cte::TpServToStrText(c.ide.tpServ)));
    QString protocolo = d.Protocolo;
    if (protocolo.isEmpty() && !c.protCTe.nProt.empty())
        protocolo = Q(c.protCTe.nProt) + QStringLiteral("   ") + DataHoraDacte(c.protCTe.dhRecbto);
    caixa(h, 0, y1 + 48, x, 22, QStringLiteral("PROTOCOLO DE AUTORIZAÇÃO DE USO"), protocolo,
          QStringLiteral("rllProtocolo"));
    const double y2 = y1 + 72;
    caixa(h, 0, y2, W, 22, QStringLiteral("CFOP - NATUREZA DA OPERAÇÃO"),
          QString::number(c.ide.CFOP) + QStringLiteral(" - ") + Q(c.ide.natOp));
    caixa(h, 0, y2 + 22, W / 2, 22, QStringLiteral("INÍCIO DA PRESTAÇÃO"),
          Q(c.ide.xMunIni) + QStringLiteral(" - ") + Q(c.ide.UFIni));
    caixa(h, W / 2, y2 + 22, W / 2, 22, QStringLiteral("TÉRMINO DA PRESTAÇÃO"),
          Q(c.ide.xMunFim) + QStringLiteral(" - ") + Q(c.ide.UFFim));
    h.height = y2 + 46;

    // Parties, two by two.
    Band& partes2 = r.addBand(BandKind::Title, 0, QStringLiteral("rlb_03_DadosDACTe"));
    const std::vector<ParteDacte> ps{
        Parte("REMETENTE", c.rem.xNome, c.rem.enderReme, c.rem.CNPJCPF, c.rem.IE, c.rem.fone),
        Parte("DESTINATÁRIO", c.dest.xNome, c.dest.enderDest, c.dest.CNPJCPF, c.dest.IE, c.dest.fone),
        Parte("EXPEDIDOR", c.exped.xNome, c.exped.enderExped, c.exped.CNPJCPF, c.exped.IE, c.exped.fone),
        Parte("RECEBEDOR", c.receb.xNome, c.receb.enderReceb, c.receb.CNPJCPF, c.receb.IE, c.receb.fone)};
    double y = 0;
    for (size_t i = 0; i < ps.size(); i += 2) {
        for (size_t j = 0; j < 2; ++j) {
            const ParteDacte& p = ps[i + j];
            const double px = j * W / 2;
            partes2.add(im::Caixa(QRectF(px, y, W / 2, 60)));
            // The name on a line of its own: a long one is cut, the lines under it always show.
            partes2.add(im::Texto(
                QRectF(px + 2, y + 1, W / 2 - 4, 11), p.titulo + QStringLiteral(": ") + p.nome, texto,
                Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("rllParte") + QString::number(i + j)));
            const QString linhas = p.endereco + QLatin1Char('\n') + p.municipio + QLatin1Char('\n') +
                                   QStringLiteral("CNPJ/CPF: ") + p.documento + QStringLiteral("   IE: ") +
                                   p.ie + QLatin1Char('\n') + QStringLiteral("FONE: ") + p.fone;
            partes2.add(im::Memo(QRectF(px + 2, y + 12, W / 2 - 4, 47), linhas, texto, false,
                                 Qt::AlignLeft | Qt::AlignTop,
                                 QStringLiteral("rlmParte") + QString::number(i + j)));
        }
        y += 60;
    }
    // The taker.
    const cte::Ttoma toma =
        c.ide.toma4.xNome.empty() && c.ide.toma4.CNPJCPF.empty() ? c.ide.toma03.toma : c.ide.toma4.toma;
    QString tomador = QStringLiteral("TOMADOR DO SERVIÇO: ") + Q(cte::TpTomadorToStrText(toma));
    if (toma == cte::tmOutros)
        tomador += QStringLiteral(" - ") +
                   Q(c.ide.toma4.xNome.empty() ? c.ide.toma4.xFant : c.ide.toma4.xNome) +
                   QStringLiteral("   CNPJ/CPF: ") + FormatarCNPJouCPF(Q(c.ide.toma4.CNPJCPF));
    partes2.add(im::Caixa(QRectF(0, y, W, 18)));
    partes2.add(im::Texto(QRectF(2, y, W - 4, 18), tomador, dado, Qt::AlignLeft | Qt::AlignVCenter,
                          QStringLiteral("rllTomador")));
    y += 20;

    // Cargo, values and taxes.
    const cte::TInfCarga& carga = c.infCTeNorm.infCarga;
    caixa(partes2, 0, y, W * 0.4, 22, QStringLiteral("PRODUTO PREDOMINANTE"), Q(carga.proPred));
    caixa(partes2, W * 0.4, y, W * 0.3, 22, QStringLiteral("OUTRAS CARACTERÍSTICAS DA CARGA"),
          Q(carga.xOutCat));
    caixa(partes2, W * 0.7, y, W * 0.3, 22, QStringLiteral("VALOR TOTAL DA MERCADORIA"),
          ValorDacte(carga.vCarga), QStringLiteral("rllVCarga"), Qt::AlignRight | Qt::AlignVCenter);
    y += 22;
    QStringList quantidades;
    static const QStringList unidades{"M3", "KG", "TON", "UND", "LITROS", "MMBTU"};
    for (const auto& q : carga.infQ)
        quantidades << Q(q.tpMed) + QStringLiteral(": ") + ValorDacte(q.qCarga, 4) + QLatin1Char(' ') +
                           unidades.value(int(q.cUnid));
    caixa(partes2, 0, y, W, 22, QStringLiteral("QUANTIDADE DA CARGA"),
          quantidades.join(QStringLiteral("   ")));
    y += 22;
    caixa(partes2, 0, y, W / 2, 22, QStringLiteral("VALOR TOTAL DO SERVIÇO"), ValorDacte(c.vPrest.vTPrest),
          QStringLiteral("rllVTPrest"), Qt::AlignRight | Qt::AlignVCenter);
    caixa(partes2, W / 2, y, W / 2, 22, QStringLiteral("VALOR A RECEBER"), ValorDacte(c.vPrest.vRec),
          QStringLiteral("rllVRec"), Qt::AlignRight | Qt::AlignVCenter);
    y += 22;
    const cte::TICMS& icms = c.imp.ICMS;
    QString situacao, base, aliquota, valor;
    switch (icms.SituTrib) {
    case cst00:
        situacao = "00 - Tributação normal ICMS";
        base = ValorDacte(icms.ICMS00.vBC);
        aliquota = ValorDacte(icms.ICMS00.pICMS);
        valor = ValorDacte(icms.ICMS00.vICMS);
        break;
    case cst20:
        situacao = "20 - Tributação com BC reduzida do ICMS";
        base = ValorDacte(icms.ICMS20.vBC);
        aliquota = ValorDacte(icms.ICMS20.pICMS);
        valor = ValorDacte(icms.ICMS20.vICMS);
        break;
    case cst40:
        situacao = "40 - ICMS isenção";
        break;
    case cst41:
        situacao = "41 - ICMS não tributada";
        break;
    case cst51:
        situacao = "51 - ICMS diferido";
        break;
    case cst60:
        situacao = "60 - ICMS cobrado anteriormente por substituição tributária";
        base = ValorDacte(icms.ICMS60.vBCSTRet);
        aliquota = ValorDacte(icms.ICMS60.pICMSSTRet);
        valor = ValorDacte(icms.ICMS60.vICMSSTRet);
        break;
    case cst90:
        situacao = "90 - ICMS outros";
        base = ValorDacte(icms.ICMS90.vBC);
        aliquota = ValorDacte(icms.ICMS90.pICMS);
        valor = ValorDacte(icms.ICMS90.vICMS);
        break;
    default:
        situacao = "Simples Nacional";
        break;
    }
    caixa(partes2, 0, y, W * 0.55, 22, QStringLiteral("SITUAÇÃO TRIBUTÁRIA"), situacao,
          QStringLiteral("rllSitTrib"));
    caixa(partes2, W * 0.55, y, W * 0.15, 22, QStringLiteral("BASE DE CÁLCULO"), base);
    caixa(partes2, W * 0.7, y, W * 0.15, 22, QStringLiteral("ALÍQ ICMS"), aliquota);
    caixa(partes2, W * 0.85, y, W * 0.15, 22, QStringLiteral("VALOR ICMS"), valor);
    y += 24;
    partes2.height = y;

    // Documents carried, one line each.
    Band& docs = r.addBand(BandKind::Detail, 0, QStringLiteral("rlb_07_Docs"));
    QStringList linhas;
    for (const auto& n : c.infCTeNorm.infDoc.infNFe)
        linhas << QStringLiteral("NF-e   ") + FormatarChaveAcesso(Q(n.chave));
    const QString todos = QStringLiteral("DOCUMENTOS ORIGINÁRIOS\n") + linhas.join('\n');
    const double alt = std::max(20.0, im::AlturaTexto(todos, texto, W - 4));
    docs.add(im::Caixa(QRectF(0, 0, W, alt + 4)));
    docs.add(im::Memo(QRectF(2, 2, W - 4, alt), todos, texto, true, Qt::AlignLeft | Qt::AlignTop,
                      QStringLiteral("rlmDocumentos")));
    docs.height = alt + 6;

    // Road modal, observations, notices.
    Band& f = r.addBand(BandKind::Summary, 0, QStringLiteral("rlb_09_Obs"));
    double yf = 0;
    if (c.ide.modal == mdRodoviario) {
        const cte::TRodo& ro = c.infCTeNorm.rodo;
        f.add(im::Texto(QRectF(0, 0, W, 12), QStringLiteral("DADOS ESPECÍFICOS DO MODAL RODOVIÁRIO"), dado,
                        Qt::AlignCenter));
        caixa(f, 0, 12, W / 3, 22, QStringLiteral("RNTRC DA EMPRESA"), Q(ro.RNTRC),
              QStringLiteral("rllRNTRC"));
        caixa(f, W / 3, 12, W / 3, 22, QStringLiteral("CIOT"), Q(ro.CIOT));
        caixa(f, 2 * W / 3, 12, W / 3, 22, QStringLiteral("DATA PREVISTA DE ENTREGA"),
              ro.dPrev.vazia() ? QString() : Q(ro.dPrev.dataBr()));
        yf = 36;
    }
    QString obs = Q(c.Compl.xObs);
    for (const auto& o : c.Compl.ObsCont)
        obs += QStringLiteral("\n") + Q(o.xCampo) + QStringLiteral(": ") + Q(o.xTexto);
    caixa(f, 0, yf, W, 48, QStringLiteral("OBSERVAÇÕES"), obs, QStringLiteral("rlmObs"),
          Qt::AlignLeft | Qt::AlignTop);
    yf += 50;
    int n = 0;
    for (const QString& a : AvisosDacte(c, d.Cancelada)) {
        f.add(im::Texto(QRectF(0, yf, W, 20), a, aviso, Qt::AlignCenter,
                        QStringLiteral("rllMsg") + QString::number(++n)));
        yf += 20;
    }
    f.add(im::Texto(QRectF(0, yf, W / 2, 10),
                    QStringLiteral("DATA E HORA DA IMPRESSÃO: ") +
                        QDateTime::currentDateTime().toString(QStringLiteral("dd/MM/yyyy hh:mm:ss")),
                    rotulo));
    f.add(im::Texto(QRectF(W / 2, yf, W / 2, 10), d.Sistema, rotulo, Qt::AlignRight | Qt::AlignVCenter));
    f.height = yf + 12;
    return report::Prepare(r);
}

report::PdfInfo InfoDacte(const cte::TCTe& c)
{
    report::PdfInfo info;
    info.title = QStringLiteral("DACTE - CTe nº ") + QString::number(c.ide.nCT);
    info.creator = QString::fromLatin1(kCriadorPDFNFe);
    info.keywords = QStringLiteral("Número:") + QString::number(c.ide.nCT) + QStringLiteral("; CNPJ: ") +
                    Q(c.Emit.CNPJCPF);
    return info;
}

report::PreparedReport FormularioEventoCTe(TZEDiCTeDACTeRL& d, const cte::TInfEventoCollectionItem& ev,
                                           const cte::TCTe* c)
{
    report::Report r;
    r.title = QStringLiteral("Evento do CT-e");
    r.page.size = QPageSize(QPageSize::A4);
    TDFeReportFortes::AjustarMargem(r, d);
    const double W = r.page.contentPixels().width();
    const QFont titulo = im::Fonte(QStringLiteral("Arial"), 12, true),
                texto = im::Fonte(QStringLiteral("Arial"), 8),
                grande = im::Fonte(QStringLiteral("Arial"), 14, true);
    Band& t = r.addBand(BandKind::Title, 0, QStringLiteral("rlbTitulo"));
    im::Secao s(t, 0, W);
    s.linha(QStringLiteral("REPRESENTAÇÃO GRÁFICA DE EVENTO"), titulo);
    s.linha(QStringLiteral("(Este documento não tem validade jurídica)"), texto);
    s.espaco(6);
    const cte::TInfEvento& e = ev.InfEvento;
    s.linha(QStringLiteral("EVENTO: ") + Q(e.DescEvento()), titulo, Qt::AlignHCenter,
            QStringLiteral("rllEvento"));
    s.regra();
    s.par(QStringLiteral("CHAVE DE ACESSO"), FormatarChaveAcesso(Q(e.chCTe)), texto,
          QStringLiteral("rllChave"));
    if (c) {
        s.par(QStringLiteral("EMITENTE"), Q(c->Emit.xNome), texto);
        s.par(QStringLiteral("MODELO / SÉRIE / NÚMERO"),
              QString::number(c->ide.mod) + QStringLiteral(" / ") + QString::number(c->ide.serie) +
                  QStringLiteral(" / ") + QString::number(c->ide.nCT),
              texto);
    }
    s.par(QStringLiteral("CÓDIGO DO EVENTO / SEQUÊNCIA"),
          Q(e.TipoEvento()) + QStringLiteral(" / ") + QString::number(e.nSeqEvento), texto);
    s.par(QStringLiteral("DATA E HORA DO EVENTO"), DataHoraDacte(e.dhEvento), texto);
    s.par(QStringLiteral("PROTOCOLO DO EVENTO"), Q(ev.RetInfEvento.nProt), texto,
          QStringLiteral("rllProtocolo"));
    s.par(QStringLiteral("STATUS"),
          QString::number(ev.RetInfEvento.cStat) + QStringLiteral(" - ") + Q(ev.RetInfEvento.xMotivo), texto);
    s.regra();
    if (!e.detEvento.xJust.empty())
        s.linha(QStringLiteral("JUSTIFICATIVA: ") + Q(e.detEvento.xJust), texto, Qt::AlignLeft,
                QStringLiteral("rlmJustificativa"));
    if (ev.RetInfEvento.tpAmb == taHomologacao)
        s.linha(QStringLiteral("AMBIENTE DE HOMOLOGAÇÃO - SEM VALOR FISCAL"), grande);
    s.fechar();
    return report::Prepare(r);
}

TZEDiCTe& ComponenteDoDacte(const TZEDiCTeDACTeRL& d)
{
    if (!d.ZEDiCTe())
        throw EZEDiCTeException(QStringLiteral("Componente ZEDiCTe não atribuído"));
    return *d.ZEDiCTe();
}

const cte::TCTe* DocumentoDoEvento(const TZEDiCTe& componente, const cte::TInfEvento& e,
                                   const cte::TCTe* dado)
{
    if (dado)
        return dado;
    for (const auto& c : componente.Conhecimentos)
        if (c->NumID() == SomenteNumeros(Q(e.chCTe)))
            return &c->CTe;
    return nullptr;
}

} // namespace

std::vector<const cte::TCTe*> TZEDiCTeDACTeRL::documentos(const cte::TCTe* cte) const
{
    if (cte)
        return {cte};
    std::vector<const cte::TCTe*> l;
    for (const auto& c : ComponenteDoDacte(*this).Conhecimentos)
        l.push_back(&c->CTe);
    return l;
}

void TZEDiCTeDACTeRL::ImprimirDACTE(const cte::TCTe* cte)
{
    for (const cte::TCTe* c : documentos(cte))
        ImprimirPaginas(FormularioDacte(*this, *c), *this, QStringLiteral("DACTe"));
}

void TZEDiCTeDACTeRL::ImprimirDACTEPDF(const cte::TCTe* cte)
{
    setArquivoPDF({});
    QString ultimo;
    for (const cte::TCTe* c : documentos(cte))
        ultimo =
            GravarPDF(FormularioDacte(*this, *c), *this,
                      NomeArquivoPDF(ChaveDoConhecimento(*c) + QStringLiteral("-cte.pdf")), InfoDacte(*c));
    setArquivoPDF(ultimo);
}

void TZEDiCTeDACTeRL::ImprimirDACTEPDF(QIODevice* stream, const cte::TCTe* cte)
{
    if (!stream)
        throw EZEDiCTeException(QStringLiteral("AStream precisa estar definido"));
    for (const cte::TCTe* c : documentos(cte))
        GravarPDF(FormularioDacte(*this, *c), *stream, InfoDacte(*c));
}

void TZEDiCTeDACTeRL::ImprimirEVENTO(const cte::TCTe* cte)
{
    TZEDiCTe& componente = ComponenteDoDacte(*this);
    for (const auto& ev : componente.EventoCTe.Evento)
        ImprimirPaginas(FormularioEventoCTe(*this, ev, DocumentoDoEvento(componente, ev.InfEvento, cte)),
                        *this, QStringLiteral("DACTe"));
}

void TZEDiCTeDACTeRL::ImprimirEVENTOPDF(const cte::TCTe* cte)
{
    setArquivoPDF({});
    TZEDiCTe& componente = ComponenteDoDacte(*this);
    QStringList arquivos;
    for (const auto& ev : componente.EventoCTe.Evento)
        arquivos << GravarPDF(
            FormularioEventoCTe(*this, ev, DocumentoDoEvento(componente, ev.InfEvento, cte)), *this,
            NomeArquivoPDF(SomenteNumeros(Q(ev.InfEvento.Id)) + QStringLiteral("-procEventoCTe.pdf")),
            InfoDacte(cte ? *cte : cte::TCTe{}));
    setArquivoPDF(arquivos.join(QStringLiteral("\r\n")));
}
