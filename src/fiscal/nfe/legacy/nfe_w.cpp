#include "fiscal/nfe/legacy/nfe_w.h"

#include "fiscal/dfe/texto_xml.h"
#include "fiscal/nfe/legacy/layout_txt_nfe.h"

#include <QHash>

#include <cstring>
#include <vector>

namespace nfe {

namespace {

QString nome(const xmlNode* n)
{
    return QString::fromUtf8(reinterpret_cast<const char*>(n->name));
}

QString texto(xmlNode* n)
{
    xmlChar* t = xmlNodeGetContent(n);
    const QString r = QString::fromUtf8(reinterpret_cast<const char*>(t));
    xmlFree(t);
    return r;
}

bool temFilhoElemento(const xmlNode* n)
{
    for (const xmlNode* c = n->children; c; c = c->next)
        if (c->type == XML_ELEMENT_NODE)
            return true;
    return false;
}

xmlNode* filho(xmlNode* pai, const char* tag)
{
    for (xmlNode* c = pai ? pai->children : nullptr; c; c = c->next)
        if (c->type == XML_ELEMENT_NODE && std::strcmp(reinterpret_cast<const char*>(c->name), tag) == 0)
            return c;
    return nullptr;
}

const QChar kTrema(0x00A8);

QString grupoDaLinha(const QString& linha)
{
    return linha.left(linha.indexOf(QLatin1Char('>')) + 1);
}

QStringList marcadores(const QString& linha)
{
    QStringList r;
    for (const QString& campo : linha.split(QLatin1Char('|')).mid(1))
        if (campo.endsWith(kTrema))
            r << QLatin1Char('|') + campo;
    return r;
}

// Some records of a group share a field with their siblings (vIPI in O07, O10 and O11; vPIS in
// Q05 and Q07): that field alone would keep the alternative the note did not use, with its own
// fields empty. A record other than the first of its group whose own fields were none of them
// written is left out.
void retirarAlternativasNaoUsadas(TGerador& g)
{
    QHash<QString, QStringList> linhasDoGrupo;
    for (const QString& l : g.LayoutArquivoTXT)
        linhasDoGrupo[grupoDaLinha(l)] << l;
    const auto proprios = [&](const QString& layout) {
        QStringList r;
        const QStringList irmas = linhasDoGrupo.value(grupoDaLinha(layout));
        for (const QString& m : marcadores(layout)) {
            bool compartilhado = false;
            for (const QString& outra : irmas)
                compartilhado |= outra != layout && outra.contains(m);
            if (!compartilhado)
                r << m;
        }
        return r;
    };
    QStringList saida;
    const QStringList linhas = g.ArquivoFormatoTXT.split(QLatin1Char('\r'));
    for (const QString& linha : linhas) {
        const QString grupo = grupoDaLinha(linha);
        const qsizetype barra = linha.indexOf(QLatin1Char('|'));
        const QString inicio = barra < 0 ? linha : linha.left(barra);
        bool descartar = false;
        const QStringList irmas = linhasDoGrupo.value(grupo);
        for (qsizetype i = 1; i < irmas.size() && !descartar; ++i) {
            const QString& layout = irmas[i];
            if (!(layout == inicio || layout.startsWith(inicio + QLatin1Char('|'))))
                continue;
            const QStringList meus = proprios(layout);
            if (meus.isEmpty() || meus.size() == marcadores(layout).size())
                break;
            descartar = true;
            for (const QString& m : meus)
                descartar &= linha.contains(m);
        }
        if (!descartar)
            saida << linha;
    }
    g.ArquivoFormatoTXT = saida.join(QLatin1Char('\r'));
}

} // namespace

QString IdGrupoTXT(const QString& tag, const QString& tagPai)
{
    // Tags whose id depends on where they stand.
    if (tag == QLatin1String("IPI"))
        return tagPai == QLatin1String("impostoDevol") ? QStringLiteral("U60") : QStringLiteral("O01");
    if (tag == QLatin1String("obsCont"))
        return tagPai == QLatin1String("obsItem") ? QStringLiteral("VA02") : QStringLiteral("Z04");
    if (tag == QLatin1String("obsFisco"))
        return tagPai == QLatin1String("obsItem") ? QStringLiteral("VA05") : QStringLiteral("Z07");
    // The subgroup without a code of its own opens as "N".
    if (tag == QLatin1String("ICMS"))
        return tagPai == QLatin1String("imposto") ? QStringLiteral("N01") : QStringLiteral("N");
    static const QHash<QString, QString> ids = {
        {"ide", "B01"},          {"NFref", "B12a"},        {"refNF", "B14"},        {"refNFP", "B20a"},
        {"refECF", "B20j"},      {"emit", "C01"},          {"enderEmit", "C05"},    {"avulsa", "D01"},
        {"dest", "E01"},         {"enderDest", "E05"},     {"retirada", "F01"},     {"entrega", "G01"},
        {"autXML", "G50"},       {"det", "H01"},           {"prod", "I01"},         {"gCred", "I05g"},
        {"DI", "I18"},           {"adi", "I25"},           {"detExport", "I50"},    {"exportInd", "I52"},
        {"rastro", "I80"},       {"veicProd", "J01"},      {"med", "K01"},          {"arma", "L01"},
        {"comb", "L01"},         {"CIDE", "L105"},         {"ICMSComb", "L109"},    {"ICMSInter", "L114"},
        {"ICMSCons", "L117"},    {"encerrante", "LA11"},   {"origComb", "LA18"},    {"obsItem", "VA01"},
        {"imposto", "M01"},      {"ICMS00", "N02"},        {"ICMS10", "N03"},       {"ICMS20", "N04"},
        {"ICMS30", "N05"},       {"ICMS40", "N06"},        {"ICMS51", "N07"},       {"ICMS60", "N08"},
        {"ICMS70", "N09"},       {"ICMS90", "N10"},        {"ICMS80", "N10"},       {"ICMS81", "N10"},
        {"ICMSSN", "N"},         {"ICMSPart", "N10a"},     {"ICMSST", "N10b"},      {"ICMSSN101", "N10c"},
        {"ICMSSN102", "N10d"},   {"ICMSSN201", "N10e"},    {"ICMSSN202", "N10f"},   {"ICMSSN500", "N10g"},
        {"ICMSSN900", "N10h"},   {"ICMS02", "N13"},        {"ICMS15", "N14"},       {"ICMS53", "N15"},
        {"ICMS61", "N16"},       {"ICMSUFDest", "NA01"},   {"IPITrib", "O07"},      {"IPINT", "O08"},
        {"II", "P01"},           {"PIS", "Q01"},           {"PISAliq", "Q02"},      {"PISQtde", "Q03"},
        {"PISNT", "Q04"},        {"PISOutr", "Q05"},       {"PISST", "R01"},        {"COFINS", "S01"},
        {"COFINSAliq", "S02"},   {"COFINSQtde", "S03"},    {"COFINSNT", "S04"},     {"COFINSOutr", "S05"},
        {"COFINSST", "T01"},     {"ISSQN", "U01"},         {"impostoDevol", "U50"}, {"total", "W01"},
        {"ICMSTot", "W02"},      {"ISSQNtot", "W17"},      {"retTrib", "W23"},      {"transp", "X01"},
        {"transporta", "X03"},   {"retTransp", "X11"},     {"veicTransp", "X18"},   {"reboque", "X22"},
        {"vol", "X26"},          {"lacres", "X33"},        {"cobr", "Y01"},         {"fat", "Y02"},
        {"dup", "Y07"},          {"pag", "YA01"},          {"detPag", "YA01a"},     {"card", "YA04"},
        {"infIntermed", "YB01"}, {"infAdic", "Z01"},       {"procRef", "Z10"},      {"exporta", "ZA01"},
        {"compra", "ZB01"},      {"cana", "ZC01"},         {"forDia", "ZC04"},      {"deduc", "ZC10"},
        {"infRespTec", "#081"},  {"agropecuario", "ZF01"}, {"defensivo", "ZF02"},   {"guiaTransito", "ZF04"},
    };
    return ids.value(tag);
}

// ICMS80 and ICMS81 hold only the origin and the CST; they open the record the layouts keep for
// ICMS90 (N10), whose first fields are those two, so that the item's tax situation reaches the
// TXT instead of opening an id no layout has.
TNFeW::TNFeW(TNFe& nfe) : NFe(nfe)
{
    Gerador.GruposForaDoCaminho = QStringLiteral("|?xml version|NFe xmlns|infNFe versao|obsCont|obsFisco|");
    Gerador.Opcoes.QuebraLinha = QStringLiteral("|");
}

bool TNFeW::GerarXml()
{
    Gerador.ListaDeAlertas.clear();
    VersaoTexto = QString::number(NFe.infNFe.versao, 'f', 2);
    Gerador.LayoutArquivoTXT.clear();
    if (Opcoes.GerarTXTSimultaneamente)
        Gerador.LayoutArquivoTXT = LinhasLayoutTXTNFe(VersaoTexto);
    Gerador.ArquivoFormatoXML.clear();
    Gerador.ArquivoFormatoTXT.clear();

    TNFeXmlWriter w(NFe);
    w.EscritorAnterior = true;
    w.RegistrarCaminho = true;
    w.Opcoes.AjustarTagNro = false; // this writer writes nro as stored
    w.Opcoes.GerarTagIPIparaNaoTributado = Opcoes.GerarTagIPIparaNaoTributado;
    w.Opcoes.NormatizarMunicipios = Opcoes.NormatizarMunicipios;
    w.Opcoes.GerarTagAssinatura = Opcoes.GerarTagAssinatura;
    w.Opcoes.PathArquivoMunicipios = Opcoes.PathArquivoMunicipios;
    w.Opcoes.ValidarInscricoes = Opcoes.ValidarInscricoes;
    w.Opcoes.ValidarListaServicos = Opcoes.ValidarListaServicos;
    w.Opcoes.CamposFatObrigatorios = Opcoes.CamposFatObrigatorios;
    w.Opcoes.TimeZoneConf = Gerador.Opcoes.TimeZoneConf;
    w.Opcoes.ForcarGerarTagRejeicao938 = Opcoes.ForcarGerarTagRejeicao938;
    w.Opcoes.ForcarGerarTagRejeicao906 = Opcoes.ForcarGerarTagRejeicao906;
    // The generator's own text options decide how the fields are written, here as in every
    // field the generator writes itself.
    const TGeradorOpcoes& g = Gerador.Opcoes;
    w.Opcoes.SomenteValidar = g.SomenteValidar;
    w.Opcoes.RetirarAcentos = g.RetirarAcentos;
    w.Opcoes.RetirarEspacos = g.RetirarEspacos;
    w.Opcoes.IdentarXML = g.IdentarXML;
    w.Opcoes.SuprimirDecimais = g.SuprimirDecimais;
    w.Opcoes.DecimalChar = QString(g.DecimalChar).toStdString();
    w.Opcoes.QuebraLinha = g.QuebraLinha.toStdString();
    w.Opcoes.FormatoAlerta = g.FormatoAlerta.toStdString();
    w.IdCSRT = IdCSRT;
    w.CSRT = CSRT;
    w.GerarXml();
    ChaveNFe = w.ChaveNFe;
    UsarQuatroDecimais = w.UsarQuatroDecimais;
    TipoPercentual = w.TipoPercentual;
    TipoValorUnitario = w.TipoValorUnitario;

    // The alerts name the groups they were raised in, less those the generator leaves out.
    std::vector<std::string> fora;
    for (const QString& g : Gerador.GruposForaDoCaminho.split(QLatin1Char('|'), Qt::SkipEmptyParts))
        fora.push_back(g.toStdString());
    // This writer opens infNFe with its versao first; the tree holds Id first.
    fora.push_back("infNFe ");
    w.CaminhoDosAlertas(fora);
    for (const auto& a : w.ListaDeAlertas)
        Gerador.ListaDeAlertas << QString::fromStdString(a);

    xmlNode* raiz = xmlDocGetRootElement(w.documento());
    xmlNode* nota = raiz && nome(raiz) == QLatin1String("nfeProc") ? filho(raiz, "NFe") : raiz;
    // This writer's infNFe carries its versao before its Id, as the notes it wrote always had.
    if (xmlNode* inf = filho(nota, "infNFe")) {
        if (xmlChar* id = xmlGetProp(inf, reinterpret_cast<const xmlChar*>("Id"))) {
            xmlUnsetProp(inf, reinterpret_cast<const xmlChar*>("Id"));
            xmlSetProp(inf, reinterpret_cast<const xmlChar*>("Id"), id);
            xmlFree(id);
        }
    }

    QString xml = QString::fromStdString(w.SaveToString(Gerador.Opcoes.TagVaziaNoFormatoResumido));
    if (xml.startsWith(QLatin1String("<?xml"))) {
        const qsizetype fim = xml.indexOf(QLatin1String("?>"));
        xml = xml.mid(fim + 2).trimmed();
    }
    Gerador.wTexto(xml.trimmed());

    if (!Gerador.LayoutArquivoTXT.isEmpty()) {
        QStringList linhas;
        if (xmlNode* inf = filho(nota, "infNFe"))
            gerarTXT(inf, linhas, 0, 0);
        Gerador.ArquivoFormatoTXT =
            linhas.isEmpty() ? QString() : linhas.join(QLatin1Char('\r')) + QLatin1Char('\r');
        retirarAlternativasNaoUsadas(Gerador);
        Gerador.gtAjustarRegistros(QString::fromStdString(NFe.infNFe.Id));
    }
    return Gerador.ListaDeAlertas.isEmpty();
}

void TNFeW::gerarTXT(xmlNode* grupo, QStringList& linhas, qsizetype inicio, qsizetype fim)
{
    // A value fills only the records its own group copied: a record another group left unfilled
    // (an earlier item without that field, another party of the same kind) never takes it.
    const auto preencher = [&](const QString& tag, const QString& valor, qsizetype de, qsizetype ate) {
        const QString campo = QLatin1Char('|') + tag.trimmed().toUpper() + kTrema;
        for (qsizetype i = de; i < ate; ++i) {
            const qsizetype p = linhas[i].indexOf(campo);
            if (p >= 0)
                linhas[i].replace(p, campo.size(), QLatin1Char('|') + valor);
        }
    };
    const QString tagPai = nome(grupo);
    for (xmlNode* c = grupo->children; c; c = c->next) {
        if (c->type != XML_ELEMENT_NODE)
            continue;
        const QString tag = nome(c);
        if (!temFilhoElemento(c)) {
            preencher(tag, texto(c), inicio, fim);
            continue;
        }
        const QString marca = QLatin1Char('<') + IdGrupoTXT(tag, tagPai).toUpper() + QLatin1Char('>');
        const qsizetype de = linhas.size();
        if (marca.size() > 2)
            for (const QString& linha : Gerador.LayoutArquivoTXT)
                if (linha.toUpper().contains(marca))
                    linhas << linha;
        const qsizetype ate = linhas.size();
        for (xmlAttr* a = c->properties; a; a = a->next) {
            xmlChar* v = xmlNodeGetContent(reinterpret_cast<xmlNode*>(a));
            preencher(QString::fromUtf8(reinterpret_cast<const char*>(a->name)),
                      QString::fromUtf8(reinterpret_cast<const char*>(v)), de, ate);
            xmlFree(v);
        }
        // After a sub-group the fields fill the records of the group that holds it again.
        gerarTXT(c, linhas, de, ate);
    }
}

} // namespace nfe
