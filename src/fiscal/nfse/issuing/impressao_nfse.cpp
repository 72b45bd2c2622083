/*
 * Turns an NFS-e or RPS document into a printout in two stages: a flat register XML with one
 * record per document, then a report that gives each record a page of its own. The field table
 * fixes the names and the order for both stages, because the register writes its fields in that
 * order and the report reads them back by position. The print data can be filled from a layout
 * component first, which adds the layout's own register, paths, line break and company values.
 * Preview, direct printing and PDF export differ only in where they send the same prepared report.
 */
#include "fiscal/nfse/issuing/impressao_nfse.h"

#include "fiscal/nfse/engine/custom_nfse.h"
#include "fiscal/nfse/engine/layout.h"
#include "fiscal/nfse/engine/utilitarios.h"
#include "fiscal/nfse/engine/xml_utils.h"
#include "platform/report/report_dialogs.h"
#include "platform/report/report_model.h"
#include "platform/report/report_output.h"
#include "platform/report/report_source.h"

#include <QPrinter>
#include <QRegularExpression>
#include <libxml/xpath.h>
#include <stdexcept>

namespace {

// Matches an element by its local name, whatever namespace prefix the provider uses: ln("Numero")
// gives *[local-name()="Numero"]. The name is pasted between double quotes as it is, so it must
// contain none.
QString ln(const char* nome)
{
    return QStringLiteral("*[local-name()=\"%1\"]").arg(QLatin1String(nome));
}

// Gives the trimmed text of the first node found, or an empty string when nothing matches or the
// expression fails to evaluate. The context node must belong to the same document.
QString valorNo(TznXPath& doc, xmlNode* contexto, const QString& xpath)
{
    xmlXPathContextPtr ctx = xmlXPathNewContext(doc.Documento());
    // This makes "." the record, so a ".//" path stays inside it; a path starting with "//" would
    // still search the whole document.
    ctx->node = contexto;
    QString r;
    const QByteArray e = xpath.toUtf8();
    if (xmlXPathObjectPtr o = xmlXPathEvalExpression(BAD_CAST e.constData(), ctx)) {
        if (o->nodesetval && o->nodesetval->nodeNr > 0)
            r = ValorDoNo(o->nodesetval->nodeTab[0]).trimmed();
        xmlXPathFreeObject(o);
    }
    xmlXPathFreeContext(ctx);
    return r;
}

// A value's line breaks as the printout shows them.
QString QuebrasDeLinhaImpressas(QString valor, const QString& quebraDoLayout)
{
    // The layout's own break as it was written and as it reads once unescaped ("&lt;br&gt;" is
    // "<br>"), a break tag left escaped in the text, and a carriage return: each a line feed.
    QStringList quebras;
    // A blank break is left out: the ABRASF layout's own is a single space, which would put every
    // word of "Rua das Flores" on its own line. A break made only of line ends is blank too, and
    // the fixed list below covers the carriage returns.
    if (!quebraDoLayout.trimmed().isEmpty())
        quebras << quebraDoLayout << DesescaparTextoXml(quebraDoLayout);
    // "\r\n" must come before "\r": the other way round, one Windows line end would become two
    // line feeds.
    quebras << QStringLiteral("&lt;br /&gt;") << QStringLiteral("&lt;br&gt;") << QStringLiteral("\r\n")
            << QStringLiteral("\r");
    // The empty check matters because QString::replace with an empty search text inserts the
    // replacement around every character.
    for (const QString& q : quebras)
        if (!q.isEmpty())
            valor.replace(q, QStringLiteral("\n"), Qt::CaseInsensitive);
    return valor;
}

} // namespace

const std::vector<CampoImpressaoNFSe>& CamposImpressaoNFSe()
{
    // Built once and shared by reference, so a caller that needs other paths works on a copy.
    // "NumeroNfse" asks for Numero directly under InfNfse, which keeps the number of the RPS
    // inside the same invoice from being taken for it.
    static const std::vector<CampoImpressaoNFSe> campos{
        {"NumeroNfse", ".//" + ln("InfNfse") + "/" + ln("Numero")},
        {"CodigoVerificacao", ".//" + ln("CodigoVerificacao")},
        {"DataEmissao", ".//" + ln("DataEmissao")},
        {"NumeroRps", ".//" + ln("IdentificacaoRps") + "/" + ln("Numero")},
        {"SerieRps", ".//" + ln("IdentificacaoRps") + "/" + ln("Serie")},
        {"PrestadorCnpj",
         ".//*[local-name()=\"Prestador\" or local-name()=\"PrestadorServico\"]//" + ln("Cnpj")},
        {"PrestadorInscricaoMunicipal",
         ".//*[local-name()=\"Prestador\" or local-name()=\"PrestadorServico\"]//" +
             ln("InscricaoMunicipal")},
        {"PrestadorRazaoSocial", ".//" + ln("PrestadorServico") + "/" + ln("RazaoSocial")},
        {"TomadorCpfCnpj",
         ".//*[local-name()=\"Tomador\" or local-name()=\"TomadorServico\"]//" + ln("CpfCnpj") + "/*"},
        {"TomadorRazaoSocial",
         ".//*[local-name()=\"Tomador\" or local-name()=\"TomadorServico\"]/" + ln("RazaoSocial")},
        {"TomadorEndereco", ".//*[local-name()=\"Tomador\" or local-name()=\"TomadorServico\"]/" +
                                ln("Endereco") + "/" + ln("Endereco")},
        {"Discriminacao", ".//" + ln("Discriminacao")},
        {"ItemListaServico", ".//" + ln("ItemListaServico")},
        {"ValorServicos", ".//" + ln("ValorServicos")},
        {"ValorDeducoes", ".//" + ln("ValorDeducoes")},
        {"BaseCalculo", ".//" + ln("BaseCalculo")},
        {"Aliquota", ".//" + ln("Aliquota")},
        {"ValorIss", ".//" + ln("ValorIss")},
        {"ValorLiquidoNfse", ".//" + ln("ValorLiquidoNfse")},
        // The 1.0 confirmation's "DataHoraCancelamento", the 2.x one's "DataHora".
        {"DataCancelamento", ".//" + ln("DataHoraCancelamento") + "|.//" + ln("NfseCancelamento") + "/" +
                                 ln("Confirmacao") + "/" + ln("DataHora")}};
    return campos;
}

QString RegistroImpressaoNFSe(const DadosImpressaoNFSe& dados)
{
    // The condition on Rps asks for a direct InfRps or declaration child. In the 2.x form a
    // declaration holds an inner Rps with just the identification, which would otherwise count as
    // a second record.
    QString registro = dados.modo == ModoImpressaoNFSe::NFSe
                           ? QStringLiteral("//") + ln("CompNfse")
                           : QStringLiteral("//") + ln("Rps") + QStringLiteral("[") + ln("InfRps") +
                                 QStringLiteral(" or ") + ln("InfDeclaracaoPrestacaoServico") +
                                 QStringLiteral("]");
    // An element named by the layout replaces the whole expression, the condition on the children
    // included.
    const QString& proprio = dados.modo == ModoImpressaoNFSe::NFSe ? dados.elementoNFSe : dados.elementoRps;
    if (!proprio.isEmpty())
        registro = QStringLiteral("//") + ln(proprio.toUtf8().constData());
    // The layout's own paths in place of the ABRASF ones of the same fields.
    std::vector<CampoImpressaoNFSe> campos = CamposImpressaoNFSe();
    // Only the paths change. A name missing from the table is ignored and no column is added, so
    // the field order holds; when a name comes twice, the later path stays.
    for (CampoImpressaoNFSe& c : campos)
        for (const auto& [nome, xpath] : dados.campos)
            if (c.nome == nome)
                c.xpath = xpath;
    // The document as it is when it holds the records (an escaped "<" in a value stays a value);
    // else the escaped content of a reply.
    const QString corpo = ExtrairCorpoSoap(dados.xml);
    TznXPath doc;
    std::vector<xmlNode*> nos;
    // The layout's register goes first. When it yields no "Registro", the loop below falls back to
    // the document itself.
    if (!dados.registro.isEmpty()) {
        doc.LoadXML(dados.registro);
        nos = doc.Selecionar(QStringLiteral("//Registro"));
    }
    for (const QString& xml : {corpo, TznCustomNFSe::ExtrairRetornoEscapado(corpo)}) {
        // The nodes found point into doc, so it must not be loaded again after a match. Malformed
        // text is passed over here, and ends in the "not found" error below if the other candidate
        // has no records either.
        if (!nos.empty() || !XmlBemFormado(xml))
            continue;
        doc.LoadXML(xml);
        nos = doc.Selecionar(registro);
    }
    if (nos.empty())
        throw std::runtime_error(dados.modo == ModoImpressaoNFSe::NFSe
                                     ? "Não foi possível encontrar NFSe na consulta"
                                     : "Não foi possível encontrar RPS no XML");
    QString r = QStringLiteral("<ImpressaoNFSe>");
    for (xmlNode* n : nos) {
        r += QStringLiteral("<Registro>");
        for (const CampoImpressaoNFSe& c : campos)
        // Values go in as text: a provider's "<" or "&" cannot change the register's structure.
        {
            // The invoice's value wins; the RPS it came from fills what the invoice lacks.
            QString v = c.xpath.startsWith(QStringLiteral(".//"))
                            ? valorNo(doc, n, QStringLiteral("./*[local-name()=\"Nfse\"]") + c.xpath.mid(1))
                            : QString();
            // The first try turned ".//X" into a search below the record's direct Nfse child; this
            // one searches the whole record. In a path with "|" only the first alternative was
            // narrowed, so the cancellation date beside Nfse is already found on the first try.
            if (v.isEmpty())
                v = valorNo(doc, n, c.xpath);
            // Last resort, after the invoice and the record: the company's value fills the gap and
            // never replaces one the document gives.
            if (v.isEmpty())
                for (const auto& [nome, valor] : dados.valoresDaEmpresa)
                    if (nome == c.nome)
                        v = valor.trimmed();
            // A provider's line break written as an HTML tag ("<br />", "<BR>", "</br>") is a line
            // of the printout, never the tag's letters.
            static const QRegularExpression quebra(QStringLiteral("<\\s*/?\\s*br\\s*/?\\s*>"),
                                                   QRegularExpression::CaseInsensitiveOption);
            // The service's description is unescaped once more: providers escape it twice
            // ("&amp;amp;"), and it prints as the clerk wrote it.
            if (c.nome == QLatin1String("Discriminacao"))
                v = DesescaparTextoXml(v);
            v = QuebrasDeLinhaImpressas(v, dados.quebraDeLinha);
            // Runs after the unescaping and the escaped breaks, so it also catches tags that have
            // only just become literal. With "#BR#" as the layout's break, "A#BR#B<br />C" ends as
            // three lines.
            v.replace(quebra, QStringLiteral("\n"));
            // An empty field is written too, since the reader fills the columns by position. Name
            // and value go in through one arg call, so a "%1" inside a description is not taken
            // for a placeholder.
            r += QStringLiteral("<%1>%2</%1>").arg(c.nome, EscaparTextoXml(v));
        }
        r += QStringLiteral("</Registro>");
    }
    return r + QStringLiteral("</ImpressaoNFSe>");
}

// Needs xml and modo already set; it leaves those and the logo alone and overwrites the other
// print data.
void PrepararDadosDoLayoutNFSe(TznCustomNFSe& c, DadosImpressaoNFSe& d, const QString& razaoSocial)
{
    // The mode and the XML parameter are set before the command runs, and both stay on the
    // component afterwards.
    c.ConfiguracoesImpressao.ModoImpressao = d.modo == ModoImpressaoNFSe::NFSe ? 3 : 2;
    c.ObterItem(QStringLiteral("GerarRegisterXml")).Parametros().SetParamValue(QStringLiteral("XML"), d.xml);
    d.registro = c.ExecutarComando(QStringLiteral("GerarRegisterXml"));
    // A layout of documents of its own says where their fields are.
    const TznImpressaoLayout impressao = ImpressaoDoLayout(c.ConfiguracoesWebService.CollectionName);
    d.elementoNFSe = impressao.registroNFSe;
    d.elementoRps = impressao.registroRps;
    d.campos = impressao.campos;
    auto* abrasf = dynamic_cast<TznNFSeAbrasf*>(&c);
    TznCollection* colecao = abrasf ? abrasf->Colecao() : nullptr;
    // A component of another type, or a layout without this operation, gives an empty break
    // instead of running the command.
    d.quebraDeLinha = colecao && colecao->GetItems().Existe(QStringLiteral("RetornaStringQuebraDeLinha"))
                          ? c.ExecutarComando(QStringLiteral("RetornaStringQuebraDeLinha"))
                          : QString();
    d.valoresDaEmpresa = {{QStringLiteral("PrestadorCnpj"), c.CNPJ},
                          {QStringLiteral("PrestadorInscricaoMunicipal"), c.InscricaoMunicipal},
                          {QStringLiteral("PrestadorRazaoSocial"), razaoSocial}};
}

report::PreparedReport PrepararImpressaoNFSe(const DadosImpressaoNFSe& dados)
{
    QStringList colunas;
    for (const CampoImpressaoNFSe& c : CamposImpressaoNFSe())
        colunas << c.nome;
    auto fonte = std::make_shared<report::TableSource>(colunas);
    TznXPath registro(RegistroImpressaoNFSe(dados));
    // There is at least one record here, because building the register throws when it finds none.
    for (xmlNode* n : registro.Selecionar(QStringLiteral("/ImpressaoNFSe/Registro"))) {
        QStringList linha;
        for (xmlNode* f = n->children; f; f = f->next)
            if (f->type == XML_ELEMENT_NODE)
                linha << ValorDoNo(f);
        fonte->addRow(linha);
    }
    const bool nota = dados.modo == ModoImpressaoNFSe::NFSe;
    report::Report r;
    r.title = nota ? QStringLiteral("NFS-e") : QStringLiteral("RPS");
    r.source = fonte;
    report::Band& d = r.addBand(report::BandKind::Detail, 560, QStringLiteral("Documento"));
    // True for every row, so each document starts on a new page.
    d.newPageBefore = [](int) { return true; };
    const double largura = r.page.contentPixels().width();
    auto texto = [&](double y, double h, const QString& fixo, const QString& coluna, int tamanho = 9,
                     bool negrito = false) {
        report::ReportElement e;
        e.rect = QRectF(0, y, largura, h);
        e.text = fixo;
        // The expression keeps its own copies of the label and the column name, since it runs for
        // each row after this helper has returned.
        if (!coluna.isEmpty())
            e.expression = [fixo, coluna](const report::ReportRow& row) { return fixo + row.value(coluna); };
        e.font = QFont(QStringLiteral("DejaVu Sans"), tamanho, negrito ? QFont::Bold : QFont::Normal);
        e.wordWrap = true;
        d.add(e);
    };
    if (!dados.logo.isEmpty()) {
        report::ReportElement logo;
        logo.kind = report::ElementKind::Picture;
        logo.rect = QRectF(0, 0, 120, 60);
        logo.picture = QImage(dados.logo);
        d.add(logo);
    }
    texto(0, 24,
          nota ? QStringLiteral("NOTA FISCAL ELETRÔNICA DE SERVIÇO - NFS-e")
               : QStringLiteral("RECIBO PROVISÓRIO DE SERVIÇO - RPS"),
          {}, 12, true);
    texto(28, 16, QStringLiteral("Secretaria Municipal de Fazenda"), {});
    // Starts below the logo, which ends at 60. The 19 invoice lines bring y to 70 + 19 * 18 = 412,
    // and the description then takes 418 to 538 of the band's 560; room is left for just one more
    // line.
    double y = 70;
    const std::pair<const char*, const char*> linhas[] = {
        {"Número da NFS-e: ", "NumeroNfse"},
        {"Código de Verificação: ", "CodigoVerificacao"},
        {"Data de Emissão: ", "DataEmissao"},
        {"RPS: ", "NumeroRps"},
        {"Série: ", "SerieRps"},
        {"Prestador CNPJ: ", "PrestadorCnpj"},
        {"Inscrição Municipal: ", "PrestadorInscricaoMunicipal"},
        {"Prestador: ", "PrestadorRazaoSocial"},
        {"Tomador CPF/CNPJ: ", "TomadorCpfCnpj"},
        {"Tomador: ", "TomadorRazaoSocial"},
        {"Endereço: ", "TomadorEndereco"},
        {"Item da lista de serviços: ", "ItemListaServico"},
        {"Valor dos serviços: ", "ValorServicos"},
        {"Deduções: ", "ValorDeducoes"},
        {"Base de cálculo: ", "BaseCalculo"},
        {"Alíquota: ", "Aliquota"},
        {"Valor do ISS: ", "ValorIss"},
        {"Valor líquido: ", "ValorLiquidoNfse"},
        {"Cancelada em: ", "DataCancelamento"}};
    for (const auto& [rotulo, coluna] : linhas) {
        // Skipped before y advances, so an RPS shows no gap where these two lines would be.
        if (!nota && (QLatin1String(coluna) == QLatin1String("NumeroNfse") ||
                      QLatin1String(coluna) == QLatin1String("CodigoVerificacao")))
            continue;
        texto(y, 16, QString::fromUtf8(rotulo), QString::fromLatin1(coluna));
        y += 18;
    }
    texto(y + 6, 120, QStringLiteral("Discriminação dos serviços: "), QStringLiteral("Discriminacao"));
    return report::Prepare(r);
}

void VisualizarNFSe(const DadosImpressaoNFSe& dados)
{
    const report::PreparedReport p = PrepararImpressaoNFSe(dados);
    report::PreviewRequest pedido;
    pedido.caption = p.title;
    // The callback holds its own copy of the report, so it does not depend on this function's
    // locals. Declining the printer setup prints nothing.
    pedido.print = [p] {
        QPrinter impressora;
        if (report::InstalledReportDialogs().setupPrinter(impressora))
            report::PrintReport(p, impressora);
    };
    report::InstalledReportDialogs().preview(p, pedido);
}

// Prints without a setup dialog, on the printer a default QPrinter selects, and returns the print
// call's result.
bool ImprimirNFSe(const DadosImpressaoNFSe& dados)
{
    const report::PreparedReport p = PrepararImpressaoNFSe(dados);
    QPrinter impressora;
    return report::PrintReport(p, impressora);
}

// A document without records throws while the report is prepared, before the file is written.
void ExportarPdfNFSe(const DadosImpressaoNFSe& dados, const QString& arquivo)
{
    const report::PreparedReport p = PrepararImpressaoNFSe(dados);
    if (!report::WritePdf(p, arquivo))
        throw std::runtime_error(
            QStringLiteral("Não foi possível gravar o arquivo %1").arg(arquivo).toStdString());
}
