// The DACTE and the CT-e event printout: the emitter and the document's identification with the
// key as Code 128 and the QR code, the route, the parties, the cargo, the service values and the
// ICMS, the documents carried, the road modal, the observations and the notices of the document's
// state; the event's title lines, the document and emitter, the event and its details.

#include "fiscal/danfe/dacte_rl.h"
#include "fiscal/danfe/dacte_comum.h"

#include "fiscal/cte/model/cte.h"
#include "fiscal/danfe/desenho_impressos.h"
#include "fiscal/danfe/report_fortes.h"
#include "fiscal/danfe/saida_impressos.h"
#include "fiscal/dfe/chave_dfe.h"
#include "fiscal/dfe/texto_xml.h"
#include "fiscal/dfe/validador.h"

#include <QFile>
#include <QImage>
#include <QLocale>
#include <QRegularExpression>
#include <algorithm>
#include <array>
#include <functional>
#include <optional>

namespace dacte {

using report::Band;
using report::BandKind;
namespace im = impresso;

// Decodes the model's UTF-8 text. An empty string gives an empty QString, so optional fields can
// be passed through without a test.
QString Q(const std::string& s)
{
    return QString::fromStdString(s);
}

// The bar codes, the printed key and the PDF's file name all take the key from here, so they
// cannot disagree. The event methods pass an event's key through the same ChaveDoTexto before
// comparing it, which makes the two forms comparable.
QString ChaveDoConhecimento(const cte::TCTe& c)
{
    // The letters of an issuer's alphanumeric CNPJ are part of the key.
    return Conhecimento::ChaveDoTexto(Q(c.infCte.Id));
}

// Pads each part with zeros: 5 March 2024 at 7:08:09 prints as 05/03/2024 07:08:09. An empty date
// gives an empty text, so a box for a missing date stays blank instead of showing zeros.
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

// Number 1234 is padded to 000001234 and then cut into 000.001.234. The three cuts cover exactly
// nine digits, so the number must not have more than nine.
QString Nove(long long n)
{
    // "000,000,000": nine digits in groups of three.
    const QString d = QString::number(n).rightJustified(9, QLatin1Char('0'));
    // The locale's separator comes as a text, so its first character is taken. With the Brazilian
    // locale it is the dot.
    const QChar sep = QLocale(QLocale::Portuguese, QLocale::Brazil).groupSeparator().at(0);
    return d.left(3) + sep + d.mid(3, 3) + sep + d.right(3);
}

// Goes through the decimal's own text with the wanted number of places and only then through a
// double, so the double just serves the locale's formatting. With two places 1234.5 prints as
// 1.234,50. Use DecimalSimplesDacte where the thousands dots must not appear.
QString ValorDacte(const dfe::Decimal& v, int casas)
{
    return QLocale(QLocale::Portuguese, QLocale::Brazil)
        .toString(QString::fromStdString(v.formatar(casas)).toDouble(), 'f', casas);
}

QString ParagrafoAereoDacte()
{
    return QStringLiteral(
        "O Transporte coberto por este conhecimento se rege pelo código Brasileiro de Aeronáutica (Lei 7.565 "
        "de 19/12/1986), especificamente pelas regras relativas a responsabilidade Civil prevista nos "
        "artigos 193, 241, 244, 262 e 264, de cujo teor o Expedidor / Remetente declara concordar e ter "
        "plena ciência. O Expedidor / Remetente aceita como corretas todas as especificações impressas, "
        "manuscritas, datilografadas ou carimbadas neste conhecimento, certificando que os artigos "
        "perigosos descritos pela regulamentação da I.C.A.O. foram devidamente informados e acondicionados "
        "para transporte Aéreo.");
}

// Replacing an empty text in a QString would put a line break around each character, hence the
// test for an empty mark. The text comes by value, so the caller's own copy keeps its marks.
QString QuebrarNaMarca(QString texto, const QString& marca)
{
    return marca.isEmpty() ? texto : texto.replace(marca, QStringLiteral("\n"));
}

// Plain decimal number with the comma and no thousands groups.
QString DecimalSimplesDacte(const dfe::Decimal& v, int casas = 2)
{
    // With two places 1234.5 gives 1234,50, where ValorDacte gives 1.234,50. The text never passes
    // through a double here, so the digits are the ones the decimal formats itself.
    return QString::fromStdString(v.formatar(casas)).replace(QLatin1Char('.'), QLatin1Char(','));
}

// Covers the simplified CT-e and its substitute alike. Where this holds, the totals, the
// components, the cargo and the full sheet's notes come from the groups of the simplified layout,
// and the boxes of the parties give way to the route and the taker. The road band and the receipt
// stub test tcSimplificado alone, so the substitute is not included there.
bool CTeSimplificado(const cte::TCTe& c)
{
    return c.ide.tpCTe == cte::tcSimplificado || c.ide.tpCTe == cte::tcSimplificadoSubstituto;
}

// A band printed only for a normal CT-e of one modal.
bool ModalNormalDacte(const cte::TCTe& c, TpcnTpModal modal)
{
    // All three tests must hold. Model 67 is the CT-e OS, which may also be of the normal type, so
    // the type alone would not keep it out of the air and waterway bands.
    return c.ide.tpCTe == cte::tcNormal && c.ide.modal == modal && c.ide.mod != 67;
}

// The full-load data belongs to the layouts before 3.00, for a road CT-e of full load.
bool LotacaoDacte(const cte::TCTe& c)
{
    // The convoy, toll voucher and driver bands share this test, so they appear or stay away
    // together. Version 3.00 itself already fails it.
    return c.infCte.versao < 3 && c.ide.modal == mdRodoviario && c.infCTeNorm.rodo.lota == cte::ltSim &&
           c.ide.mod != 67;
}

// One line of values under their captions.
std::vector<QStringList> UmaLinhaDacte(std::initializer_list<QString> valores)
{
    // The result is by column, not by row: three values give three lists of one text each, as
    // MontarTabelaDacte expects. A call with values never returns an empty vector, so a caller
    // whose band should not print has to return an empty one itself before getting here.
    std::vector<QStringList> l;
    for (const QString& v : valores)
        l.push_back({v});
    return l;
}

// Name and value columns, three pairs; entries by position, at most twelve of them.
void DistribuirComponentesDacte(std::vector<QStringList>& colunas,
                                const cte::Colecao<cte::TCompCollectionItem>& comp)
{
    // The fifth component, at position 4, goes to the second pair (4 % 3 = 1), that is columns 2
    // and 3. The caller must pass six columns. Position and limit start afresh with each call, so
    // each item of a simplified CT-e begins at the first pair again and may list twelve.
    for (size_t i = 0; i < comp.Count() && i < 12; ++i) {
        colunas[(i % 3) * 2] << Q(comp[i].xNome);
        colunas[(i % 3) * 2 + 1] << ValorDacte(comp[i].vComp);
    }
}

// Describes the table bands as data: the name, the title, the columns with their share of the
// width, and a function that picks the values out of the CT-e. That function must return either an
// empty vector, which leaves the band out, or one list for each column, because MontarTabelaDacte
// indexes the lists by column. The shares of a band add up to 1. Adding an entry prints nothing by
// itself: FormularioDacte asks for each band by name, and its calls set the order.
const std::vector<TabelaDacte>& TabelasDacte()
{
    // Built once, at the first call, and kept for the life of the program. TabelaDacteDe hands out
    // references into it, so it must stay a static.
    static const std::vector<TabelaDacte> tabelas{
        {"rlb_06_ProdutosPerigosos",
         "INFORMAÇÕES SOBRE OS PRODUTOS PERIGOSOS",
         {{"NRO. ONU", 0.1},
          {"NOME APROPRIADO", 0.3},
          {"CLASSE/SUBCLASSE E RISCO SUBSIDIÁRIO", 0.25},
          {"GRUPO DE EMBALAGEM", 0.15},
          {"QTDE TOTAL PRODUTO", 0.2}},
         [](const cte::TCTe& c) {
             std::vector<QStringList> l;
             if (c.infCTeNorm.peri.empty())
                 return l;
             // One list per column and one text per product in each of them, so that line n of
             // every column belongs to the same product. An empty field still adds its empty line,
             // which keeps the lines level.
             l.resize(5);
             for (const auto& p : c.infCTeNorm.peri)
                 l[0] << Q(p.nONU), l[1] << Q(p.xNomeAE), l[2] << Q(p.xClaRisco), l[3] << Q(p.grEmb),
                     l[4] << Q(p.qTotProd);
             return l;
         }},
        {"rlb_CTeOS_PrestacaoServico",
         "INFORMAÇÕES DA PRESTAÇÃO DO SERVIÇO",
         {{"QUANTIDADE", 0.2, Qt::AlignRight}, {"DESCRIÇÃO DOS SERVIÇOS PRESTADOS", 0.8}},
         [](const cte::TCTe& c) {
             std::vector<QStringList> l;
             if (c.ide.mod != 67)
                 return l;
             const cte::TInfServico& s = c.infCTeNorm.infServico;
             // The quantity is compared at the four places it prints with. One that would print as
             // 0,0000 leaves its cell blank, while the description of the service still prints.
             const bool zero = QString::fromStdString(s.qCarga.formatar(4)).toDouble() == 0;
             l = {{zero ? QString() : ValorDacte(s.qCarga, 4)}, {Q(s.xDescServ)}};
             return l;
         }},
        {"rlb_06_ValorPrestacao",
         "COMPONENTES DO VALOR DA PRESTAÇÃO DE SERVIÇO",
         {{"NOME", 0.2},
          {"VALOR", 0.13333, Qt::AlignRight},
          {"NOME", 0.2},
          {"VALOR", 0.13333, Qt::AlignRight},
          {"NOME", 0.2},
          {"VALOR", 0.13334, Qt::AlignRight}},
         [](const cte::TCTe& c) {
             // Six columns are made up front because DistribuirComponentesDacte writes into them
             // by index.
             std::vector<QStringList> l(6);
             if (CTeSimplificado(c))
                 for (const auto& d : c.det)
                     DistribuirComponentesDacte(l, d.Comp);
             else
                 DistribuirComponentesDacte(l, c.vPrest.Comp);
             // The first component of a list lands in column 0, so an empty first column means
             // that there was none at all. Clearing the six empty lists turns the result into an
             // empty vector; otherwise the band would print with captions and no values.
             if (l[0].isEmpty())
                 l.clear();
             return l;
         }},
        {"rlb_06_TributosFederais",
         "TRIBUTOS FEDERAIS",
         {{"VALOR DO PIS", 0.2, Qt::AlignRight},
          {"VALOR COFINS", 0.2, Qt::AlignRight},
          {"VALOR DO IMPOSTO DE RENDA", 0.2, Qt::AlignRight},
          {"VALOR DO INSS", 0.2, Qt::AlignRight},
          {"VALOR DO CSLL", 0.2, Qt::AlignRight}},
         [](const cte::TCTe& c) {
             std::vector<QStringList> l;
             if (c.ide.mod != 67)
                 return l;
             const cte::TinfTribFed& t = c.imp.infTribFed;
             // All five taxes print for a CT-e OS, including those at zero, which read 0,00.
             l = {{ValorDacte(t.vPIS)},
                  {ValorDacte(t.vCOFINS)},
                  {ValorDacte(t.vIR)},
                  {ValorDacte(t.vINSS)},
                  {ValorDacte(t.vCSLL)}};
             return l;
         }},
        {"rlb_Dados_Seguradora",
         "SEGURO DA VIAGEM",
         {{"RESPONSÁVEL", 0.25}, {"NOME DA SEGURADORA", 0.45}, {"NÚMERO DA APÓLICE", 0.3}},
         [](const cte::TCTe& c) {
             std::vector<QStringList> l;
             // Prints for the CT-e OS of any modal and for the multimodal CT-e. The three columns
             // are made before the policies are read, so for these kinds the band appears even
             // when there is no policy, with empty cells under its captions.
             if (c.ide.mod != 67 && c.ide.modal != mdMultimodal)
                 return l;
             static const char* const responsaveis[] = {"Remetente",    "Expedidor", "Recebedor",
                                                        "Destinatário", "Emitente",  "Tomador"};
             l.resize(3);
             for (const auto& s : c.infCTeNorm.seg) {
                 // The code is the index into the six names, so 0 reads Remetente and 4 Emitente.
                 // The order of the names must follow the codes, and the test keeps a code outside
                 // 0 to 5 from reading past the array.
                 if (s.respSeg >= 0 && s.respSeg < 6)
                     l[0] << QString::fromUtf8(responsaveis[s.respSeg]);
                 l[1] << Q(s.xSeg), l[2] << Q(s.nApol);
             }
             return l;
         },
         true},
        {"rlb_12_ModAereo",
         "INFORMAÇÕES ESPECÍFICAS DO MODAL AÉREO",
         {{"CARACTERISTICAS ADICIONAIS DO SERVIÇO", 0.2},
          {"CARACTERISTICAS ADICIONAIS DO TRANSPORTE", 0.2},
          {"NÚMERO OPERACIONAL", 0.15},
          {"NÚMERO DA MINUTA", 0.15},
          {"LOJA OU AGENTE EMISSOR", 0.15},
          {"CONTA CORRENTE", 0.15}},
         [](const cte::TCTe& c) {
             // The empty vector is written with its type because the return type of this lambda is
             // deduced, and bare braces give the compiler nothing to deduce it from. The same
             // holds for the other functions here that return this way.
             if (!ModalNormalDacte(c, mdAereo))
                 return std::vector<QStringList>{};
             const cte::TAereo& a = c.infCTeNorm.aereo;
             // The number of the minuta is padded to ten digits: 1234 prints as 0000001234. The
             // other values print as they stand in the document.
             return UmaLinhaDacte({Q(c.Compl.xCaracSer), Q(c.Compl.xCaracAd), Q(a.nOCA),
                                   QStringLiteral("%1").arg(a.nMinu, 10, 10, QLatin1Char('0')), Q(a.xLAgEmi),
                                   Q(a.IdT)});
         }},
        {"rlb_12_ModAereo_Tarifa",
         nullptr,
         {{"DADOS DA TARIFA: TRECHO", 0.15},
          {"CL", 0.05},
          {"CÓDIGO", 0.1},
          {"VALOR", 0.15, Qt::AlignRight},
          {"RETIRA", 0.1},
          {"DADOS RELATIVOS A RETIRADA DA CARGA", 0.45}},
         [](const cte::TCTe& c) {
             if (!ModalNormalDacte(c, mdAereo))
                 return std::vector<QStringList>{};
             const cte::TTarifa& t = c.infCTeNorm.aereo.tarifa;
             // The first column gets an empty text because the values are matched to the captions
             // by position. Without it each value would move one caption to the left and the last
             // column would have no list.
             return UmaLinhaDacte({QString(), Q(t.CL), Q(t.cTar), ValorDacte(t.vTar),
                                   c.ide.retira == cte::rtSim ? QStringLiteral("SIM") : QStringLiteral("NÃO"),
                                   Q(c.ide.xDetRetira)});
         }},
        {"rlb_13_ModAquaviario",
         "DADOS ESPECÍFICOS DO MODAL AQUAVIÁRIO",
         {{"PORTO DE EMBARQUE", 0.2},
          {"PORTO DE DESTINO", 0.2},
          {"IDENTIFICAÇÃO DO NAVIO / REBOCADOR", 0.3},
          {"VR DA B. DE CALC. AFRMM", 0.15, Qt::AlignRight},
          {"VLR DO AFRMM", 0.15, Qt::AlignRight}},
         [](const cte::TCTe& c) {
             if (!ModalNormalDacte(c, mdAquaviario))
                 return std::vector<QStringList>{};
             const cte::TAquav& a = c.infCTeNorm.aquav;
             return UmaLinhaDacte(
                 {Q(a.prtEmb), Q(a.prtDest), Q(a.xNavio), ValorDacte(a.vPrest), ValorDacte(a.vAFRMM)});
         }},
        {"rlb_13_ModAquaviario_Navegacao",
         nullptr,
         {{"TIPO DE NAVEGAÇÃO", 0.2},
          {"DIREÇÃO", 0.15},
          {"IDENTIFICAÇÃO DA(S) BALSA(S)", 0.35},
          {"IDENTIFICAÇÃO DOS CONTEINERS", 0.3}},
         [](const cte::TCTe& c) {
             if (!ModalNormalDacte(c, mdAquaviario))
                 return std::vector<QStringList>{};
             const cte::TAquav& a = c.infCTeNorm.aquav;
             // The value of the direction is the index, from 0 for NORTE to 3 for OESTE, so this
             // order must follow that of the enumeration.
             static const char* const direcoes[] = {"NORTE", "LESTE", "SUL", "OESTE"};
             QStringList balsas;
             for (const auto& b : a.balsa)
                 balsas << Q(b.xBalsa);
             // The barges go into one cell with a slash between them, and the containers' column
             // stays blank: its empty text is there to give the fourth caption a list.
             return UmaLinhaDacte(
                 {a.tpNav == tnCabotagem ? QStringLiteral("CABOTAGEM") : QStringLiteral("INTERIOR"),
                  QString::fromLatin1(direcoes[a.direc]), balsas.join(QLatin1Char('/')), QString()});
         }},
        {"rlb_Fluxo_Carga",
         "PREVISÃO DO FLUXO DA CARGA",
         {{"SIGLA/CÓD. INT. DA FILIAL/PORTO/ESTAÇÃO/AEROPORTO DE ORIGEM", 0.3333},
          {"SIGLA/CÓD. INT. DA FILIAL/PORTO/ESTAÇÃO/AEROPORTO DE PASSAGEM", 0.3334},
          {"SIGLA/CÓD. INT. DA FILIAL/PORTO/ESTAÇÃO/AEROPORTO DE DESTINO", 0.3333}},
         [](const cte::TCTe& c) {
             std::vector<QStringList> l;
             // Needs layout 3.00 or later and the air modal, but does not look at the type of the
             // CT-e, unlike the two air bands, which ask for a normal one.
             if (c.infCte.versao < 3 || c.ide.mod == 67 || c.ide.modal != mdAereo)
                 return l;
             QStringList passagens;
             for (const auto& p : c.Compl.fluxo.pass)
                 passagens << Q(p.xPass);
             // The origin and the destination have one line each, the passages as many as the
             // document lists. With no passage the middle list is empty, yet the vector still has
             // three lists, so the band prints.
             l = {{Q(c.Compl.fluxo.xOrig)}, passagens, {Q(c.Compl.fluxo.xDest)}};
             return l;
         }},
        {"rlb_11_ModRodLot104",
         "IDENTIFICAÇÃO DO CONJ. TRANSPORTADOR",
         {{"TIPO", 0.25}, {"PLACA", 0.25}, {"UF", 0.2}, {"RNTRC", 0.3}},
         [](const cte::TCTe& c) {
             std::vector<QStringList> l;
             if (!LotacaoDacte(c))
                 return l;
             // The four columns exist before the vehicles are read, so a full-load CT-e without
             // vehicles still gets the band with empty cells. A vehicle of any type other than
             // traction is printed as Reboque, and its RNTRC is taken from its owner.
             l.resize(4);
             for (const auto& v : c.infCTeNorm.rodo.veic)
                 l[0] << (v.tpVeic != cte::tvTracao ? QStringLiteral("Reboque") : QStringLiteral("Tração")),
                     l[1] << Q(v.placa), l[2] << Q(v.UF), l[3] << Q(v.prop.RNTRC);
             return l;
         }},
        {"rlb_11_ModRodLot104_ValePedagio",
         "INFORMAÇÕES REFERENTES AO VALE-PEDÁGIO",
         {{"CNPJ FORNECEDOR", 0.35}, {"NÚMERO COMPROVANTE", 0.3}, {"CNPJ RESPONSÁVEL", 0.35}},
         [](const cte::TCTe& c) {
             std::vector<QStringList> l;
             if (!LotacaoDacte(c))
                 return l;
             // As with the vehicles, the columns are made first and the band prints for a
             // full-load CT-e even when it has no toll voucher.
             l.resize(3);
             for (const auto& v : c.infCTeNorm.rodo.valePed)
                 l[0] << FormatarCNPJ(Q(v.CNPJForn)), l[1] << Q(v.nCompra), l[2] << FormatarCNPJ(Q(v.CNPJPg));
             return l;
         }},
        {"rlb_11_ModRodLot104_Motorista",
         nullptr,
         {{"NOME DO MOTORISTA", 0.35},
          {"CPF DO MOTORISTA", 0.2},
          {"IDENTIFICAÇÃO DOS LACRES EM TRÂNSITO", 0.45}},
         [](const cte::TCTe& c) {
             if (!LotacaoDacte(c))
                 return std::vector<QStringList>{};
             const cte::TRodo& r = c.infCTeNorm.rodo;
             // Every seal followed by its slash, the last one too.
             QString lacres;
             for (const auto& x : r.lacRodo)
                 lacres += Q(x.nLacre) + QLatin1Char('/');
             // One driver prints, the first of the list. The count is tested before index 0 is
             // read, and without a driver both cells stay blank beside the seals.
             const bool motorista = r.moto.Count() > 0;
             return UmaLinhaDacte({motorista ? Q(r.moto[0].xNome) : QString(),
                                   motorista ? FormatarCPF(Q(r.moto[0].CPF)) : QString(), lacres});
         }},
        {"rlb_06_VeiculosNovos",
         "INFORMAÇÕES SOBRE OS VEÍCULOS NOVOS TRANSPORTADOS",
         {{"CHASSI", 0.25},
          {"COR", 0.2},
          {"MARCA/MODELO", 0.25},
          {"VR. UNIT. DO VEÍCULO", 0.15, Qt::AlignRight},
          {"FRETE UNITARIO", 0.15, Qt::AlignRight}},
         [](const cte::TCTe& c) {
             std::vector<QStringList> l;
             if (c.infCTeNorm.veicNovos.empty())
                 return l;
             // One line per vehicle in each of the five columns. The amounts go through
             // DecimalSimplesDacte and so have no thousands dots, unlike most amounts of the
             // DACTE.
             l.resize(5);
             for (const auto& v : c.infCTeNorm.veicNovos)
                 l[0] << Q(v.chassi), l[1] << Q(v.cCor) + QStringLiteral(" - ") + Q(v.xCor),
                     l[2] << Q(v.cMod), l[3] << DecimalSimplesDacte(v.vUnit),
                     l[4] << DecimalSimplesDacte(v.vFrete);
             return l;
         }},
    };
    return tabelas;
}

// Turns a party of any of the document's groups into the same set of ready texts, so that the
// boxes need not know which group it came from. Missing postal code, document and telephone become
// empty texts instead of going through a formatter.
ParteDacte Parte(const char* titulo, const std::string& nome, const cte::TEndereco& e, const std::string& doc,
                 const std::string& ie, const std::string& fone)
{
    ParteDacte p;
    p.titulo = QString::fromUtf8(titulo);
    // The name decides whether the party exists. Without one just the title is filled, whatever
    // else the group holds, and LinhasParteDacte relies on the same empty name to leave the
    // address out.
    if (nome.empty())
        return p;
    p.nome = Q(nome);
    p.endereco = Q(e.xLgr) + QStringLiteral(", ") + Q(e.nro);
    p.complemento = Q(e.xCpl) + QStringLiteral(" - ") + Q(e.xBairro);
    p.cep = e.CEP ? FormatarCEP(e.CEP) : QString();
    p.municipio = Q(e.xMun) + QStringLiteral(" - ") + Q(e.UF);
    p.documento = doc.empty() ? QString() : FormatarCNPJouCPF(Q(doc));
    p.ie = Q(ie);
    p.pais = Q(e.xPais);
    p.fone = fone.empty() ? QString() : FormatarFone(Q(fone));
    return p;
}

// Gives four lines when the address and its complement share one, as in the taker's box, and five
// when they do not, as in the party boxes. The heights of those boxes are set for these counts. A
// party without a name keeps its captions with blanks after them, so an empty box still looks like
// a form.
QString LinhasParteDacte(const ParteDacte& p, const QString& legendaPais, bool umaLinha)
{
    // The empty name has to be tested first: the separator alone would otherwise print after the
    // caption.
    const QString endereco = p.nome.isEmpty() ? QString()
                             : umaLinha       ? p.endereco + QStringLiteral(" - ") + p.complemento
                                              : p.endereco + QLatin1Char('\n') + p.complemento;
    return QStringLiteral("ENDEREÇO: ") + endereco + QLatin1Char('\n') + QStringLiteral("CEP: ") + p.cep +
           QStringLiteral("   MUNICÍPIO: ") + p.municipio + QLatin1Char('\n') + QStringLiteral("CNPJ/CPF: ") +
           p.documento + QStringLiteral("   INSCRIÇÃO ESTADUAL: ") + p.ie + QLatin1Char('\n') + legendaPais +
           QStringLiteral(": ") + p.pais + QStringLiteral("   FONE: ") + p.fone;
}

// The notices over the observations, none for an authorised document in production: the state
// (cancelled, denied, the reply's reason), then the environment's. A homologation document says
// whether it was sent by its protocol; a production one with neither reply nor protocol, that it
// was not sent. The state prints in homologation too, so a cancelled test document reads as such.
QStringList AvisosDacte(const cte::TCTe& c, bool cancelada)
{
    // A cancelled document in homologation gives two notices, the state first and then the
    // environment. A rejected one in production gives just the authority's reason, because its
    // status is above 0 and so the notice of a document not sent does not apply.
    QStringList l;
    const QString situacao = SituacaoDacte(c, cancelada);
    if (!situacao.isEmpty())
        l << situacao;
    if (c.ide.tpAmb == taHomologacao)
        l << (c.protCTe.nProt.empty() ? QStringLiteral("CT-e NÃO ENVIADO, SEM VALOR FISCAL - HOMOLOGAÇÃO")
                                      : QStringLiteral("CT-e SEM VALOR FISCAL - AMBIENTE DE HOMOLOGAÇÃO"));
    else if (c.protCTe.cStat < 1 && c.protCTe.nProt.empty())
        l << QStringLiteral("CT-e NÃO ENVIADO, SEM VALOR FISCAL");
    return l;
}

// The kinds of other document (declaration, pipeline, CF-e SAT, NFC-e, others) with their type
// caption and their number's caption; the NFC-e is listed by its key held in the description.
struct OutroDocumentoDacte
{
    cte::TtpDocOutros tipo;
    const char* legenda;
    const char* numero;
};
constexpr OutroDocumentoDacte kOutrosDocumentosDacte[] = {
    {cte::tdDeclaracao, "DECLAR", "N. Doc.: "},
    {cte::tdDutoviario, "DUTO", "Dutoviário Doc.: "},
    {cte::tdCFeSAT, "CF-e SAT ", "CF-e SAT.: "},
};

// The paper previous documents by their code, "00" to "12"; "13" has no caption.
constexpr const char* kDocumentosAnterioresDacte[] = {"CTRC", "CTAC", "ACT", "NF M7", "NF M27", "CAN", "CTMC",
                                                      "ATRE", "DTA",  "CAI", "CCPI",  "CA",     "TIF"};

// Collects the documents into one flat list, in a fixed order: paper notes, electronic notes,
// other documents, then the previous documents issuer by issuer. The list is then cut into rows of
// two by position, and the column titles are chosen from the kinds present. Both the full and the
// half sheet can be served; meiaFolha changes the captions of the other documents, the source of
// the electronic notes and the titles.
DocumentosDacte DocumentosDoDacte(const cte::TCTe& c, bool meiaFolha)
{
    DocumentosDacte r;
    std::vector<DocumentoDacte> todos;
    // The NFC-e's caption is spelt by the column it lands in.
    auto nfce = [&](const QString& descricao) {
        // The entry is pushed first and its caption completed after, because the size then tells
        // the column. A first entry makes the size 1, odd, so it is on the left and reads NFC-e; a
        // second makes it 2 and reads NFC-E. The nine characters from offset 25 of the access key
        // are the document's number, since state, year and month, CNPJ, model and series take 2 +
        // 4 + 14 + 2 + 3 = 25 before it.
        todos.push_back({QStringLiteral("NFC-"), FormatarChaveAcesso(descricao), {}});
        todos.back().tipo +=
            (todos.size() % 2 ? QStringLiteral("e ") : QStringLiteral("E ")) + descricao.mid(25, 9);
    };
    const cte::TInfDoc& d = c.infCTeNorm.infDoc;
    // The paper notes and the other documents have no issuer of their own in these groups, so the
    // sender's CNPJ or CPF stands in the issuer column. It is formatted once, as it is the same
    // for all of them.
    const QString remetente = FormatarCNPJouCPF(Q(c.rem.CNPJCPF));
    for (const auto& n : d.infNF)
        todos.push_back({QStringLiteral("NF"), remetente, Q(n.serie) + QLatin1Char('-') + Q(n.nDoc)});
    // The simplified CT-e carries its notes in each of its items, item by item.
    const bool simplificado = !meiaFolha && CTeSimplificado(c);
    auto notaEletronica = [&](const auto& n) {
        // For an electronic note the whole formatted key goes where the others have the issuer's
        // document, and the number column stays empty. LinhaDocumentoDacte recognises the key by
        // its length and widens the column for it.
        todos.push_back(
            {QStringLiteral("NF-E ") + Q(n.chave).mid(25, 9), FormatarChaveAcesso(Q(n.chave)), {}});
    };
    // The flag is false on the half sheet, so there a simplified CT-e is read through the group of
    // the normal one.
    if (simplificado)
        for (const auto& item : c.det)
            for (const auto& n : item.infNFe)
                notaEletronica(n);
    else
        for (const auto& n : d.infNFe)
            notaEletronica(n);
    for (const auto& o : d.infOutros) {
        const QString descricao = Q(o.descOutros).trimmed();
        // Each branch adds exactly one entry, an empty one for the CF-e SAT and the NFC-e. That
        // keeps the positions counted, so the documents after them stay in the column they would
        // have had.
        if (meiaFolha) {
            // The half sheet's own captions; the CF-e SAT and the NFC-e leave their column empty.
            if (o.tpDoc == cte::tdDeclaracao)
                todos.push_back(
                    {QStringLiteral("DECLAR"), remetente, QStringLiteral("Declaração Doc.: ") + Q(o.nDoc)});
            else if (o.tpDoc == cte::tdDutoviario)
                todos.push_back(
                    {QStringLiteral("DUTO"), remetente, QStringLiteral("Dutoviário Doc.: ") + Q(o.nDoc)});
            else if (o.tpDoc == cte::tdCFeSAT || o.tpDoc == cte::tdNFCe)
                todos.push_back({});
            else
                todos.push_back({QStringLiteral("Outros"), remetente,
                                 descricao.left(20) + QStringLiteral(" Doc.: ") + Q(o.nDoc)});
            continue;
        }
        // Handled before the table of captions, which has no NFC-e: such a document carries its
        // key in the description, not a number in nDoc.
        if (o.tpDoc == cte::tdNFCe) {
            nfce(descricao);
            continue;
        }
        // A kind outside the table ends at the array's end and falls to the branch for other
        // documents, which prints up to 25 characters of the description as the caption of the
        // number.
        const auto* k = std::find_if(std::begin(kOutrosDocumentosDacte), std::end(kOutrosDocumentosDacte),
                                     [&](const OutroDocumentoDacte& x) { return x.tipo == o.tpDoc; });
        if (k != std::end(kOutrosDocumentosDacte))
            todos.push_back(
                {QString::fromUtf8(k->legenda), remetente, QString::fromUtf8(k->numero) + Q(o.nDoc)});
        else
            todos.push_back({QStringLiteral("Outros"), remetente,
                             descricao.left(25) + QStringLiteral(" Doc.: ") + Q(o.nDoc)});
    }
    // Two passes over the same issuer: first the paper documents of all its groups, then the
    // electronic ones. An issuer's paper documents therefore stay together even when they are
    // spread over several groups.
    for (const auto& e : c.infCTeNorm.docAnt.emiDocAnt) {
        const QString emitente = FormatarCNPJouCPF(Q(e.CNPJCPF));
        for (const auto& id : e.idDocAnt)
            for (const auto& p : id.idDocAntPap) {
                const int codigo = int(p.tpDoc);
                QString tipo;
                // The kind for other documents is tested before the table, since it has a caption
                // but no place in it. The range test then guards the index: code 3, for example,
                // reads NF M7.
                if (p.tpDoc == cte::daOutros)
                    tipo = QStringLiteral("Outros");
                else if (codigo >= 0 && codigo < int(std::size(kDocumentosAnterioresDacte)))
                    tipo = QString::fromUtf8(kDocumentosAnterioresDacte[codigo]);
                // A bill of lading ("13") has no caption: it keeps its place in the rows, unlisted.
                todos.push_back({tipo, tipo.isEmpty() ? QString() : emitente,
                                 tipo.isEmpty() ? QString() : Q(p.serie) + QLatin1Char('-') + Q(p.nDoc)});
            }
        // From layout 3.00 the key of an electronic previous document is in chCTe, before that in
        // chave. As with the electronic notes, it takes the issuer column and leaves the number
        // empty.
        for (const auto& id : e.idDocAnt)
            for (const auto& el : id.idDocAntEle)
                todos.push_back({QStringLiteral("CT-E"),
                                 FormatarChaveAcesso(Q(c.infCte.versao >= 3 ? el.chCTe : el.chave)),
                                 {}});
    }
    // Entries 0 and 1 make the first row, 2 and 3 the second, so entry 4 opens the third row on
    // the left. With an odd count the last right cell keeps an empty type, and the drawing code
    // skips cells without a type.
    for (std::size_t i = 0; i < todos.size(); ++i) {
        if (i % 2 == 0)
            r.linhas.push_back({});
        r.linhas.back()[i % 2] = todos[i];
    }
    if (meiaFolha)
        return r; // its column titles never change
    // From here on the code only chooses titles; the rows are already fixed. Where a key is
    // announced the series title is cleared, because the key leaves nothing to print in that
    // column.
    const bool anteriores = !c.infCTeNorm.docAnt.emiDocAnt.empty();
    if (simplificado) {
        // Its first item decides; one without items keeps the titles of the paper documents.
        if (c.det.Count() > 0 && (!c.det[0].infNFe.empty() || !c.det[0].infDocAnt.empty())) {
            r.tituloCnpj = QStringLiteral("CHAVE DA NF-e");
            r.tituloSerie.clear();
        }
    } else if (!d.infNFe.empty() || anteriores) {
        r.tituloCnpj = QStringLiteral("CHAVE DO DF-e");
        r.tituloSerie.clear();
    }
    // Tested last on purpose of order: a document of this group sets the issuer's title even when
    // electronic notes are listed beside it, overriding the title chosen above.
    if (!d.infOutros.empty()) {
        r.tituloCnpj = QStringLiteral("CNPJ/CPF EMITENTE");
        r.tituloSerie.clear();
    }
    return r;
}

// A line of a documents column: the type in 33 characters, the issuer's document in 20 (54 for a
// formatted key), then the number.
QString LinhaDocumentoDacte(const DocumentoDacte& d)
{
    // A formatted CNPJ has 18 characters and a CPF 14, so a text of 19 or more can only be a key,
    // whose 44 characters in groups of four take 54 with the ten spaces. Passing true cuts a text
    // longer than its column, so the number after it starts at the same character on every line of
    // the same kind.
    const int largura = d.cnpjcpf.size() >= 19 ? 54 : 20;
    return d.tipo.leftJustified(33, QLatin1Char(' '), true) +
           d.cnpjcpf.leftJustified(largura, QLatin1Char(' '), true) + d.documento;
}

// The receipt stub's summary: emitter, date of issue, the service taker and the amount due (a
// simplified CT-e's from its own totals, as its values box prints it) in the printout's
// unit-value decimals.
QString ResumoCanhotoDacte(const TZEDiCTeDACTeRL& d, const cte::TCTe& c)
{
    // A taker named in its own group wins. Otherwise the code points at one of the document's
    // parties, and a code that matches none of the four leaves the name blank while the rest of
    // the line still prints.
    std::string tomador = c.ide.toma4.xNome;
    if (tomador.empty())
        switch (c.ide.toma03.toma) {
        case cte::tmRemetente:
            tomador = c.rem.xNome;
            break;
        case cte::tmExpedidor:
            tomador = c.exped.xNome;
            break;
        case cte::tmRecebedor:
            tomador = c.receb.xNome;
            break;
        case cte::tmDestinatario:
            tomador = c.dest.xNome;
            break;
        default:
            break;
        }
    const dfe::DataHora& e = c.ide.dhEmi;
    // Date without the time, unlike DataHoraDacte. An empty date would give a row of zeros, so it
    // prints as nothing.
    const QString data = e.vazia() ? QString()
                                   : QStringLiteral("%1/%2/%3")
                                         .arg(e.dia, 2, 10, QChar('0'))
                                         .arg(e.mes, 2, 10, QChar('0'))
                                         .arg(e.ano, 4, 10, QChar('0'));
    return QStringLiteral("EMIT: ") + Q(c.Emit.xNome) + QStringLiteral(" - EMISSÃO: ") + data +
           QStringLiteral("  -  TOMADOR: ") + Q(tomador) + QStringLiteral(" - VALOR A RECEBER: R$ ") +
           d.FormatarValorUnitario(QString::fromStdString(
               (CTeSimplificado(c) ? c.total.vTRec : c.vPrest.vRec).formatar(dfe::Decimal::Casas)));
}

// The cargo's quantities in their columns: by unit, and for weights by the measure's name; tons
// are printed as kilograms, the volumes with their measure and unit. Other units are not listed.
std::vector<std::pair<QString, QStringList>> QuantidadesDacte(const cte::TInfCarga& carga, bool meiaFolha)
{
    // The order matters: the switch below writes by index, with 0 for the volume, 1 to 3 for the
    // weights and 4 for the counted units. All five are returned even when empty, so the boxes of
    // the cargo keep their places from one document to the next.
    std::vector<std::pair<QString, QStringList>> colunas{{QStringLiteral("CUBAGEM (M3)"), {}},
                                                         {QStringLiteral("PESO BRUTO (Kg)"), {}},
                                                         {QStringLiteral("PESO BASE CÁLC. (Kg)"), {}},
                                                         {QStringLiteral("PESO AFERIDO (Kg)"), {}},
                                                         {QStringLiteral("QTDE. VOLUMES (Unid)"), {}}};
    const QLocale brasil(QLocale::Portuguese, QLocale::Brazil);
    for (const auto& q : carga.infQ) {
        const double quantidade = QString::fromStdString(q.qCarga.formatar(4)).toDouble();
        // Trimmed and raised to upper case for the comparison, so Peso Bruto with a trailing space
        // still counts as gross weight. The text printed in the volumes column is the one of the
        // document, not this one.
        const QString medida = Q(q.tpMed).trimmed().toUpper();
        switch (q.cUnid) {
        case uM3:
            colunas[0].second << brasil.toString(quantidade, 'f', 4);
            break;
        case uKG:
        case uTON: {
            // Any weight whose measure is neither gross nor a calculation base falls to the
            // checked-weight column. For example, 2.5 tons of PESO BRUTO go to column 1 as
            // 2.500,0000, the factor of 1000 applying to tons alone.
            const int coluna =
                medida == QLatin1String("PESO BRUTO")                                                   ? 1
                : medida == QLatin1String("PESO BASE DE CALCULO") || medida == QLatin1String("PESO BC") ? 2
                                                                                                        : 3;
            colunas[size_t(coluna)].second
                << brasil.toString(quantidade * (q.cUnid == uTON ? 1000 : 1), 'f', 4);
            break;
        }
        case uUNIDADE:
        case uLITROS:
        case uMMBTU:
            // The half sheet puts the measure on a line of its own, over the quantity.
            if (meiaFolha)
                colunas[4].second << Q(q.tpMed)
                                  << brasil.toString(quantidade, 'f', 4) + QLatin1Char(' ') +
                                         UnidMedToDescricaoStr(q.cUnid);
            else
                colunas[4].second << Q(q.tpMed) + QStringLiteral(": ") + brasil.toString(quantidade, 'f', 4) +
                                         QLatin1Char(' ') + UnidMedToDescricaoStr(q.cUnid);
            break;
        }
    }
    return colunas;
}

// Reads the one tax group that the situation points at and lays its values under fixed captions.
// The texts start empty and are filled where the situation has such a value, so a missing one
// prints as a blank and can be told from a real 0,00. The caller shares its width among the
// columns returned, so it works with four or five.
IcmsDacte IcmsDoDacte(const cte::TCTe& c)
{
    // The ICMS columns follow the situation; before layout 3.00 the retained ST has a column of its own.
    const bool icmsSt = c.infCte.versao < 3;
    const cte::TICMS& icms = c.imp.ICMS;
    IcmsDacte r;
    // The situation as the code table describes it.
    r.situacao = CSTICMSToDescricao(icms.SituTrib);
    QString base, aliquota, valor, reducao, st;
    switch (icms.SituTrib) {
    case cst00:
        base = ValorDacte(icms.ICMS00.vBC);
        aliquota = ValorDacte(icms.ICMS00.pICMS);
        valor = ValorDacte(icms.ICMS00.vICMS);
        break;
    case cst20:
        base = ValorDacte(icms.ICMS20.vBC);
        aliquota = ValorDacte(icms.ICMS20.pICMS);
        valor = ValorDacte(icms.ICMS20.vICMS);
        reducao = ValorDacte(icms.ICMS20.pRedBC);
        break;
    // These situations carry no amounts to print: the description alone tells the case and the
    // columns stay blank.
    case cst40:
    case cst41:
    case cst45:
    case cst51:
        break;
    case cst60:
        // This situation brings the tax already withheld. Its amount goes to the ICMS ST column
        // before layout 3.00, leaving VALOR ICMS blank, and to VALOR ICMS itself from 3.00 on,
        // where the extra column does not exist.
        base = ValorDacte(icms.ICMS60.vBCSTRet);
        aliquota = ValorDacte(icms.ICMS60.pICMSSTRet);
        (icmsSt ? st : valor) = ValorDacte(icms.ICMS60.vICMSSTRet);
        break;
    case cst90:
        base = ValorDacte(icms.ICMS90.vBC);
        aliquota = ValorDacte(icms.ICMS90.pICMS);
        valor = ValorDacte(icms.ICMS90.vICMS);
        reducao = ValorDacte(icms.ICMS90.pRedBC);
        break;
    case cstICMSOutraUF:
        base = ValorDacte(icms.ICMSOutraUF.vBCOutraUF);
        aliquota = ValorDacte(icms.ICMSOutraUF.pICMSOutraUF);
        valor = ValorDacte(icms.ICMSOutraUF.vICMSOutraUF);
        reducao = ValorDacte(icms.ICMSOutraUF.pRedBCOutraUF);
        break;
    default: // Simples Nacional and the situations the layout has no values for
        break;
    }
    r.colunas = {{QStringLiteral("BASE DE CÁLCULO"), base},
                 {QStringLiteral("ALÍQ. ICMS"), aliquota},
                 {QStringLiteral("VALOR ICMS"), valor},
                 {QStringLiteral("% RED.BC.CALC."), reducao}};
    if (icmsSt)
        r.colunas.push_back({QStringLiteral("ICMS ST"), st});
    return r;
}

// The names come from constants in the code, so a name not found means a misspelt one. It throws
// instead of leaving the band out, which would go unnoticed on paper. The comparison is exact,
// letter case included.
const TabelaDacte& TabelaDacteDe(const char* nome)
{
    for (const TabelaDacte& t : TabelasDacte())
        if (qstrcmp(t.nome, nome) == 0)
            return t;
    throw std::out_of_range(nome);
}

// Draws one described band and sets its height. The caller must pass at least as many lists as the
// description has columns. Each list becomes one memo, a text per line, so the lines of
// neighbouring columns stand side by side.
void MontarTabelaDacte(Band& b, const TabelaDacte& t, const std::vector<QStringList>& linhas, double W,
                       const FontesDacte& fontes)
{
    const QFont &rotulo = fontes.rotulo, &dado = fontes.dado, &texto = fontes.texto;
    // A band without a title goes on the one above it.
    const double topo = t.titulo ? 0 : -12;
    if (t.titulo)
        b.add(im::Texto(QRectF(0, 0, W, 10), QString::fromUtf8(t.titulo), dado, Qt::AlignCenter));
    // All columns take the height of the tallest, with 10 as the least. The text is measured at
    // the width it will have, its column less a margin of 2 on each side; measuring at the full
    // width would miss a line that wraps.
    double altura = 10;
    for (size_t k = 0; k < t.colunas.size(); ++k)
        altura = std::max(altura, im::AlturaTexto(linhas[k].join('\n'), texto, W * t.colunas[k].largura - 4));
    // With a title and texts 30 high, the column boxes start at 12 and end at 54, the frame ends
    // at 54 too and the band is 56 high. Without a title everything moves up by 12, so the boxes
    // start at 0 and the band is 44 high.
    double xc = 0;
    for (size_t k = 0; k < t.colunas.size(); ++k) {
        const double wc = W * t.colunas[k].largura;
        b.add(im::Caixa(QRectF(xc, topo + 12, wc, altura + 12)));
        b.add(
            im::Texto(QRectF(xc + 2, topo + 13, wc - 4, 8), QString::fromUtf8(t.colunas[k].legenda), rotulo));
        // The element is named by the band and the column, for example rlb_06_ProdutosPerigosos_0,
        // so the order of the columns in the table is part of the name.
        b.add(im::Memo(QRectF(xc + 2, topo + 22, wc - 4, altura), linhas[k].join('\n'), texto, true,
                       t.colunas[k].alinhamento | Qt::AlignTop,
                       QString::fromUtf8(t.nome) + QStringLiteral("_") + QString::number(k)));
        xc += wc;
    }
    b.add(im::Caixa(QRectF(0, 0, W, topo + altura + 24)));
    b.height = topo + altura + 26;
}

// Maps the three final statuses, authorised, cancelled and denied, to their captions. For any
// other status the caller's own caption comes back unchanged.
QString LegendaProtocoloDacte(int status, const QString& outra)
{
    return status == 100   ? QStringLiteral("PROTOCOLO DE AUTORIZAÇÃO DE USO")
           : status == 101 ? QStringLiteral("PROTOCOLO DE HOMOLOGAÇÃO DE CANCELAMENTO")
           : status == 110 ? QStringLiteral("PROTOCOLO DE DENEGAÇÃO DE USO")
                           : outra;
}

QString SituacaoDacte(const cte::TCTe& c, bool cancelada)
{
    const int estado = c.protCTe.cStat;
    // The reply's own state wins over the row's cancelled mark: a denied document reads denied and
    // a rejected one its reason. The mark stands alone for an authorised one, or one without a reply.
    if (estado == 110)
        return QStringLiteral("CT-e DENEGADO");
    // A status below 1 counts as no reply at all, so it falls through to the mark of cancellation.
    // A rejection prints the reason as the authority sent it, which may be any text.
    if (estado >= 1 && estado != 100 && estado != 101)
        return Q(c.protCTe.xMotivo);
    // Status 100 with the mark reads as cancelled, and so does status 0 with it. Status 101 needs
    // no mark. What is left is an authorised document or one without a reply, and neither has a
    // state to announce.
    if (estado == 101 || cancelada)
        return QStringLiteral("CT-e CANCELADO");
    return {};
}

// The number and the time of receipt share one line, three spaces apart. Without a time just the
// number is returned, and a document without a reply gives an empty text.
QString ProtocoloDacte(const cte::TCTe& c)
{
    QString protocolo = Q(c.protCTe.nProt);
    if (!c.protCTe.dhRecbto.vazia())
        protocolo += QStringLiteral("   ") + DataHoraDacte(c.protCTe.dhRecbto);
    return protocolo;
}

// Joins town, state and town code with dashes. The padding to three digits matters for a missing
// code, which reads 000; a seven-digit town code is longer and passes unchanged.
QString PontaPrestacaoDacte(const std::string& municipio, const std::string& uf, int codigo)
{
    return Q(municipio) + QStringLiteral(" - ") + Q(uf) + QStringLiteral(" - ") +
           QString::number(codigo).rightJustified(3, QLatin1Char('0'));
}

} // namespace dacte

namespace {

using namespace dacte;
using report::Band;
using report::BandKind;
namespace im = impresso;

// Lays out the full-size DACTE band by band and prepares its pages. What belongs to the first
// sheet, or to every sheet, is a page header; what follows the documents is a summary band and can
// run on to further sheets. Within each kind the order of the addBand calls is the order on paper,
// so moving a call moves a band. Most optional bands are decided by the functions of TabelasDacte,
// the others by tests on the type, modal, model and layout version made here.
report::PreparedReport FormularioDacte(TZEDiCTeDACTeRL& d, const cte::TCTe& c)
{
    report::Report r;
    r.title = QStringLiteral("CT-e: ") + Nove(c.ide.nCT);
    // The layout is a portrait one: the landscape choice only marks the document's print type.
    r.page.size = QPageSize(QPageSize::A4);
    // The margins have to be in place before the content width is read, because nearly every
    // position and width below is worked out from W.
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
        // The caption takes the first 9 units and the value the rest, less a margin: a box 22 high
        // leaves 12 for the value, one of 24 leaves 14. Boxes that grow with their text therefore
        // add 10 to the measured height of that text.
        b.add(im::Caixa(QRectF(x, y, w, h)));
        b.add(im::Texto(QRectF(x + 2, y + 1, w - 4, 8), legenda, rotulo));
        b.add(im::Memo(QRectF(x + 2, y + 9, w - 4, h - 10), valor, dado, false, alinhamento, nome));
    };

    const bool os = c.ide.mod == 67;
    const QString numero = Nove(c.ide.nCT);
    // Receipt stub, first page only, for the CT-e types that carry goods: the standard one or the
    // one with the key's bar code, at the top of the page (the dotted divider under it) or at its
    // foot (the divider over it).
    const bool barra = d.PosCanhotoLayout == prlBarra;
    // The standard stub goes with the CT-e that carry goods by other ways than air (an air one takes
    // the air consignment receipt instead); the bar-code stub, when chosen, goes with every CT-e.
    const bool aereo = c.ide.modal == mdAereo;
    if (barra || ((c.ide.tpCTe == cte::tcNormal || c.ide.tpCTe == cte::tcComplemento ||
                   c.ide.tpCTe == cte::tcSimplificado) &&
                  !aereo)) {
        const bool rodape = d.PosCanhoto == prRodape;
        // The same band is built for either place; its kind alone moves it from the head to the
        // foot of the page. The name tells the two designs of the stub apart.
        Band& rc = r.addBand(rodape ? BandKind::PageFooter : BandKind::PageHeader, 0,
                             barra ? QStringLiteral("rlb_01_ReciboBarra") : QStringLiteral("rlb_01_Recibo"));
        rc.onPage = [](int p) { return p == 1; };
        // The dotted divider goes under a stub at the page's top, over one at its foot or in the
        // design's place (the divider first, then the stub).
        const bool divisorAcima = d.PosCanhoto != prCabecalho;
        const double y0 = divisorAcima ? 6 : 0;
        const QString declaracao =
            QStringLiteral("DECLARO QUE RECEBI OS VOLUMES DESTE CONHECIMENTO EM PERFEITO ESTADO PELO QUE DOU "
                           "POR CUMPRIDO O PRESENTE CONTRATO DE TRANSPORTE");
        const QString serie = QString::number(c.ide.serie);
        double alturaCanhoto;
        if (barra) {
            // Places of a 742-unit layout, scaled to the page.
            const double u = W / 742.0;
            const bool resumo = d.ExibeResumoCanhoto;
            alturaCanhoto = 65 + (resumo ? 20 : 0);
            rc.add(im::Caixa(QRectF(0, y0, W, alturaCanhoto)));
            rc.add(im::Memo(QRectF(2, y0 + 1, 440 * u, 14), declaracao, rotulo, true,
                            Qt::AlignLeft | Qt::AlignTop, QStringLiteral("rllDeclaracao")));
            if (resumo)
                rc.add(im::Texto(QRectF(2, y0 + 16, 440 * u, 9), ResumoCanhotoDacte(d, c), rotulo,
                                 Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("rllResumoCanhoto")));
            // The rule splits the left part into the declaration above and the date and signature
            // boxes below. The summary line ends at 25 from the top, so the rule moves from 30 to
            // 36 when it prints, and the stub grows from 65 to 85. The identification starts at
            // xId and keeps the full height.
            const double regra = resumo ? 36 : 30, xId = 447 * u;
            rc.add(im::LinhaH(0, y0 + regra, xId));
            rc.add(im::Texto(QRectF(2, y0 + regra + 1, 150 * u, 8), QStringLiteral("DATA DE RECEBIMENTO"),
                             rotulo));
            rc.add(im::LinhaV(160 * u, y0 + regra, alturaCanhoto - regra));
            rc.add(im::Texto(QRectF(162 * u, y0 + regra + 1, xId - 164 * u, 8),
                             QStringLiteral("IDENTIFICAÇÃO E ASSINATURA DO RECEBEDOR"), rotulo));
            rc.add(im::LinhaV(xId, y0, alturaCanhoto));
            // With the summary the identification sits around the middle of the upper part,
            // round(36 / 2) - 5 = 13 from the top; without it, it stays at 1.
            const double yId = y0 + (resumo ? std::round(regra / 2) - 5 : 1);
            rc.add(im::Texto(QRectF(450 * u, yId, 38 * u, 12),
                             os ? QStringLiteral("CT-e OS") : QStringLiteral("CT-e"), dado));
            // Beside "CT-e" the number and the series go bare, as the header prints them.
            rc.add(im::Texto(QRectF(490 * u, yId, 108 * u, 12), numero, dado,
                             Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("rllNumCte")));
            rc.add(im::Texto(QRectF(600 * u, yId, 140 * u, 12), serie, dado));
            // The same key as in the header's bar code, placed under the rule on the
            // identification side, so a returned stub can be matched to its document.
            rc.add(im::Barras(QRectF(xId + 3, y0 + regra + 3, W - xId - 6, 24), ChaveDoConhecimento(c),
                              QStringLiteral("RLBarcodeCanhoto")));
        } else {
            // The five boxes to fill in take 80% of the width, and the document's number and
            // series the remaining fifth.
            const double wr = W * 0.8;
            // The summary, when asked for, takes the stub's top line and moves the rest down.
            const bool resumo = d.ExibeResumoCanhoto;
            const double yr = y0 + (resumo ? 10 : 0);
            alturaCanhoto = 64 + (resumo ? 10 : 0);
            rc.add(im::Caixa(QRectF(0, y0, W, alturaCanhoto)));
            if (resumo)
                rc.add(im::Texto(QRectF(2, y0 + 1, W - 4, 9), ResumoCanhotoDacte(d, c), rotulo,
                                 Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("rllResumoCanhoto")));
            rc.add(im::Memo(QRectF(2, yr + 1, wr - 4, 18), declaracao, rotulo, false,
                            Qt::AlignLeft | Qt::AlignTop, QStringLiteral("rllDeclaracao")));
            const QStringList caixas{"NOME", "RG", "ASSINATURA / CARIMBO", "CHEGADA DATA/HORA",
                                     "SAÍDA DATA/HORA"};
            for (int i = 0; i < caixas.size(); ++i) {
                // Three boxes to a row, so the fifth, i = 4, is the second of the lower row at a
                // third of the width. Two rows of 22 after a start of 20 end at 64, exactly the
                // stub's height; the 10 added for the summary go into yr and into the height
                // alike.
                const double x = (i % 3) * wr / 3, y = yr + 20 + (i / 3) * 22;
                rc.add(im::Caixa(QRectF(x, y, wr / 3, 22)));
                rc.add(im::Texto(QRectF(x + 2, y + 1, wr / 3 - 4, 8), caixas[i], rotulo));
                // The two boxes of the lower row are the arrival and the departure, which get a
                // blank date and time pattern to fill in by hand.
                if (i >= 3)
                    rc.add(im::Texto(QRectF(x + 2, y + 9, wr / 3 - 4, 12),
                                     QStringLiteral("__/__/__    __:__"), texto));
            }
            rc.add(im::Texto(QRectF(wr + 2, yr + 4, W - wr - 4, 14),
                             os ? QStringLiteral("CT-E OS") : QStringLiteral("CT-E"), dado, Qt::AlignCenter));
            rc.add(im::Texto(QRectF(wr + 2, yr + 20, W - wr - 4, 14), QStringLiteral("N. ") + numero, dado,
                             Qt::AlignCenter, QStringLiteral("rllNumCte")));
            rc.add(im::Texto(QRectF(wr + 2, yr + 36, W - wr - 4, 14), QStringLiteral("SÉRIE: ") + serie, dado,
                             Qt::AlignCenter));
        }
        // The line is at 2 when it comes before the stub, else 6 under it.
        report::ReportElement divisor =
            im::LinhaH(0, divisorAcima ? 2 : alturaCanhoto + 6, W, QStringLiteral("rlb_DivisaoRecibo"));
        divisor.pen.setStyle(Qt::DotLine);
        rc.add(std::move(divisor));
        // The space after the stub depends on where the line is. A standard stub at the top
        // without the summary is 64 high with its line at 70, so the band takes 74. At the foot 2
        // are enough, and with the line above it 4.
        rc.height = y0 + alturaCanhoto + (rodape ? 2 : divisorAcima ? 4 : 10);
    }

    // The air consignment receipt: the declaration, the code of aeronautics and two signatures.
    if ((c.ide.tpCTe == cte::tcNormal || c.ide.tpCTe == cte::tcComplemento) && aereo) {
        // Depends on the modal and not on the design of the stub, so an air CT-e with the bar-code
        // stub chosen gets both.
        Band& ra = r.addBand(BandKind::PageHeader, 0, QStringLiteral("rlb_01_Recibo_Aereo"));
        ra.onPage = [](int p) { return p == 1; };
        ra.add(im::Caixa(QRectF(0, 0, W, 112)));
        ra.add(im::Memo(
            QRectF(2, 1, W - 4, 10),
            QStringLiteral("DECLARO QUE RECEBI OS VOLUMES DESTE CONHECIMENTO EM PERFEITO ESTADO PELO "
                           "QUE DOU POR CUMPRIDO O PRESENTE CONTRATO DE TRANSPORTE"),
            rotulo));
        ra.add(im::Memo(QRectF(2, 11, W - 4, 36), ParagrafoAereoDacte(), rotulo, false,
                        Qt::AlignLeft | Qt::AlignTop, QStringLiteral("rllParagrafoAereo")));
        const QStringList blocos{"EXPEDIDOR / REMETENTE", "DESTINATÁRIO / RECEBEDOR"};
        const QStringList campos{"NOME", "DATA / HORA", "RG", "ASSINATURA"};
        for (int k = 0; k < 2; ++k) {
            // Two halves, one for each signatory, with four boxes in two rows. The rows start at
            // 60 and are 26 high, so they end at 112, the height of the frame drawn around the
            // whole receipt.
            const double xb = k * W / 2;
            ra.add(im::Texto(QRectF(xb + 2, 48, W / 2 - 4, 10), blocos[k], dado, Qt::AlignCenter));
            for (int i = 0; i < campos.size(); ++i) {
                const double xc = xb + (i % 2) * W / 4, yc = 60 + (i / 2) * 26;
                ra.add(im::Caixa(QRectF(xc, yc, W / 4, 26)));
                ra.add(im::Texto(QRectF(xc + 2, yc + 1, W / 4 - 4, 8), campos[i], rotulo));
            }
        }
        ra.height = 116;
    }

    // Header: emitter, title, identification, key and protocol, on every page.
    Band& h = r.addBand(BandKind::PageHeader, 0, QStringLiteral("rlb_02_Cabecalho"));
    QImage logo;
    // A logo that cannot be loaded counts as none. The emitter's texts then start at 4 instead of
    // 86, the place after the 78 units of the picture and its margins.
    const bool temLogo = TDFeReportFortes::CarregarLogo(logo, d.Logo);
    const double xEmit = temLogo ? 86 : 4;
    if (temLogo && d.ExpandeLogoMarca) {
        // The expanded logo takes the whole emitter box, where the emitter's texts would be.
        report::ReportElement marca =
            im::Imagem(QRectF(2, 3, W * 0.45 - 4, 100 - 6), logo, QStringLiteral("rliLogo"));
        TDFeReportFortes::AjustarLogo(marca, d.ExpandeLogoMarcaConfig);
        h.add(std::move(marca));
    } else if (temLogo) {
        h.add(im::Imagem(QRectF(4, 4, 78, 60), logo, QStringLiteral("rliLogo")));
    }
    const cte::TEnderEmit& en = c.Emit.enderEmit;
    QStringList emitente;
    // An address number of 0 is left out together with its comma, so the line ends at the street.
    emitente << Q(en.xLgr) + (en.nro == "0" ? QString() : QStringLiteral(", ") + Q(en.nro));
    if (!en.xCpl.empty())
        emitente << Q(en.xCpl);
    if (!en.xBairro.empty())
        emitente << Q(en.xBairro);
    emitente << QStringLiteral("CEP: ") + FormatarCEP(en.CEP) + QStringLiteral(" - ") + Q(en.xMun) +
                    QStringLiteral(" - ") + Q(en.UF)
             << QStringLiteral("CNPJ: ") + FormatarCNPJouCPF(Q(c.Emit.CNPJCPF))
             << QStringLiteral("INSCRIÇÃO ESTADUAL: ") + Q(c.Emit.IE)
             << QStringLiteral("TELEFONE: ") + FormatarFone(Q(en.fone));
    if (!d.Site.trimmed().isEmpty())
        emitente << QStringLiteral("SITE: ") + d.Site;
    if (!d.Email.trimmed().isEmpty())
        emitente << QStringLiteral("E-MAIL: ") + d.Email;
    const double wEmit = W * 0.45;
    const double alturaTopo = 100;
    h.add(im::Caixa(QRectF(0, 0, wEmit, alturaTopo)));
    if (!d.ExpandeLogoMarca) {
        h.add(im::Texto(QRectF(xEmit, 2, wEmit - xEmit - 4, 14), Q(c.Emit.xNome), dado, Qt::AlignCenter,
                        QStringLiteral("rlmEmitente")));
        h.add(im::Memo(QRectF(xEmit, 18, wEmit - xEmit - 4, alturaTopo - 20), emitente.join('\n'), texto,
                       false, Qt::AlignLeft | Qt::AlignTop, QStringLiteral("rlmDadosEmitente")));
    }
    // The title box takes what is left between the emitter's 45% and 96 units kept at the right
    // for the QR code. Those are kept whether or not there is a code, so the boxes do not move.
    const double wTit = W - wEmit - 96;
    h.add(im::Caixa(QRectF(wEmit, 0, wTit, alturaTopo)));
    h.add(im::Texto(QRectF(wEmit, 2, wTit, 16), os ? QStringLiteral("DACTE OS") : QStringLiteral("DACTE"),
                    titulo, Qt::AlignCenter));
    h.add(
        im::Memo(QRectF(wEmit + 4, 20, wTit - 8, 30),
                 os ? QStringLiteral(
                          "Documento Auxiliar do Conhecimento de Transporte Eletrônico para Outros Serviços")
                    : QStringLiteral("Documento Auxiliar do Conhecimento de Transporte Eletrônico"),
                 texto, false, Qt::AlignHCenter | Qt::AlignTop));
    h.add(im::Texto(QRectF(wEmit + 4, 56, wTit - 8, 10), QStringLiteral("MODAL"), rotulo, Qt::AlignCenter));
    h.add(im::Texto(QRectF(wEmit + 4, 66, wTit - 8, 14), TpModalToStrText(c.ide.modal), dado, Qt::AlignCenter,
                    QStringLiteral("rllModal")));
    const QString qr = Q(c.infCTeSupl.qrCodCTe).trimmed();
    if (!qr.isEmpty())
        h.add(im::Imagem(QRectF(W - 94, 2, 92, 92), im::ImagemQRCode(qr, 92), QStringLiteral("imgQRCode")));
    const double y1 = alturaTopo + 4;
    const QStringList rot{QStringLiteral("MODELO"),
                          QStringLiteral("SÉRIE"),
                          QStringLiteral("NÚMERO"),
                          QStringLiteral("FOLHA"),
                          QStringLiteral("DATA E HORA DE EMISSÃO"),
                          QStringLiteral("INSC. SUFRAMA DO DESTINATÁRIO")};
    const QStringList val{QString::number(c.ide.mod), QString::number(c.ide.serie), numero,
                          // The sheet within this DACTE and their count, each after a "0".
                          QStringLiteral("0[PAGE]/0[PAGES]"), DataHoraDacte(c.ide.dhEmi), Q(c.dest.ISUF)};
    // Three parallel lists: caption, value and share of width are matched by position and must
    // stay of equal length. The shares add up to 0.55, and the place where the last box ends, kept
    // in xk, is where the key's box starts and takes the other 45%.
    const double partes[] = {0.06, 0.05, 0.1, 0.06, 0.15, 0.13};
    double x = 0;
    for (int i = 0; i < rot.size(); ++i) {
        caixa(h, x, y1, W * partes[i], 24, rot[i], val[i], QStringLiteral("rllIdent") + QString::number(i),
              Qt::AlignCenter);
        x += W * partes[i];
    }
    const QString chave = ChaveDoConhecimento(c);
    const double xk = x;
    // The key's box is 72 high, the same as the three rows of 24 at its left, so the protocol box
    // under it starts level with their end.
    h.add(im::Caixa(QRectF(xk, y1, W - xk, 72)));
    h.add(im::Barras(QRectF(xk + 8, y1 + 2, W - xk - 16, 32), chave, QStringLiteral("RLBarcode1")));
    h.add(im::Texto(QRectF(xk + 2, y1 + 36, W - xk - 4, 8), QStringLiteral("Chave de acesso"), rotulo));
    h.add(im::Texto(QRectF(xk + 2, y1 + 44, W - xk - 4, 12), FormatarChaveAcesso(chave), dado,
                    Qt::AlignCenter, QStringLiteral("rllChave")));
    caixa(h, 0, y1 + 24, xk / 2, 24, QStringLiteral("TIPO DO CT-E"), Q(cte::TpCTToStrText(c.ide.tpCTe)));
    caixa(h, xk / 2, y1 + 24, xk / 2, 24, QStringLiteral("TIPO DO SERVIÇO"),
          Q(cte::TpServToStrText(c.ide.tpServ)));
    // The last row of the identification, by version and model.
    if (c.infCte.versao >= 3 && os) {
        caixa(h, 0, y1 + 48, xk, 24,
              QStringLiteral("CÓDIGO FISCAL DE OPERAÇÕES E PRESTAÇÕES - NATUREZA DA OPERAÇÃO"),
              QStringLiteral("%1").arg(c.ide.CFOP, 4, 10, QChar('0')) + QStringLiteral(" - ") +
                  Q(c.ide.natOp));
    } else if (c.infCte.versao >= 3) {
        // The indicator prints SIM for anything but an explicit no. The explanation beside it is
        // filled in just for SIM.
        const bool global = c.ide.indGlobalizado != tiNao;
        caixa(h, 0, y1 + 48, xk / 2, 24, QStringLiteral("INDICADOR DO CT-E GLOBALIZADO"),
              global ? QStringLiteral("SIM") : QStringLiteral("NÃO"));
        caixa(h, xk / 2, y1 + 48, xk / 2, 24, QStringLiteral("INFORMAÇÕES DO CT-E GLOBALIZADO"),
              global ? Q(c.infCTeNorm.infGlobalizado.xObs) : QString());
    } else {
        // A name in the taker's own group shows that the group is in use, and then its own code is
        // shown; otherwise the code of the short form applies. The taker's box further down
        // chooses by the same test, so the two agree.
        const cte::Ttoma t = c.ide.toma4.xNome.empty() ? c.ide.toma03.toma : c.ide.toma4.toma;
        caixa(h, 0, y1 + 48, xk / 2, 24, QStringLiteral("TOMADOR DO SERVIÇO"), Q(cte::TpTomadorToStrText(t)));
        caixa(h, xk / 2, y1 + 48, xk / 2, 24, QStringLiteral("FORMA DE PAGAMENTO"),
              Q(cte::TpforPagToStrText(c.ide.forPag)));
    }
    // Protocol area, by the form of emission and the reply's status.
    const int status = c.protCTe.cStat;
    const TpcnTipoEmissao forma = c.ide.tpEmis;
    // A contingency the authority has since answered for good, with 100, 101 or 110, prints like a
    // normal emission, with its protocol. Without such an answer it shows the contingency data
    // instead. DPEC is not part of this: it shows those data whatever the status.
    const bool contingenciaResolvida =
        (forma == teContingencia || forma == teFSDA) && (status == 100 || status == 101 || status == 110);
    QString legenda = QStringLiteral("N. PROTOCOLO"), protocolo;
    // SVC-AN and off-line keep the area as designed: the portal lines, the bare caption, no value.
    const bool comoDesenhado = forma == teSVCAN || forma == teOffLine;
    if (forma == teNormal || forma == teSCAN || forma == teSVCRS || forma == teSVCSP ||
        contingenciaResolvida || comoDesenhado) {
        h.add(im::Texto(
            QRectF(xk + 2, y1 + 56, W - xk - 4, 8),
            QStringLiteral("Consulta de autenticidade no portal nacional do CT-e, no site da Sefaz"), rotulo,
            Qt::AlignCenter));
        h.add(im::Texto(QRectF(xk + 2, y1 + 63, W - xk - 4, 8),
                        QStringLiteral("Autorizadora, ou em http://www.cte.fazenda.gov.br/portal"), rotulo,
                        Qt::AlignCenter));
        if (!comoDesenhado) {
            // The caption follows the status and stays the plain one for a status without a
            // caption of its own. The value may still be empty, for a document that has no
            // protocol yet.
            legenda = LegendaProtocoloDacte(status, legenda);
            protocolo = ProtocoloDacte(c);
        }
    } else if (forma == teContingencia || forma == teFSDA || forma == teDPEC) {
        // The second bar code and the text in the box come from the same digits, so what is read
        // by machine and by eye match. An emission form outside both branches gets the bare
        // caption with no value and no portal lines.
        const QString dados = DefinirUFDACTE(c);
        h.add(im::Barras(QRectF(xk + 8, y1 + 74, W - xk - 16, 24), dados, QStringLiteral("RLBarcode2")));
        legenda = QStringLiteral("DADOS DO CT-E");
        protocolo = FormatarChaveAcesso(dados);
    }
    caixa(h, xk, y1 + 72, W - xk, 24, legenda, protocolo, QStringLiteral("rllProtocolo"));
    h.height = y1 + 98;

    // Parties, two by two.
    // The report layer prints title bands above the page header: every band of the first page is a
    // page header here, in the document's order.
    Band& partes2 = r.addBand(BandKind::PageHeader, 0, QStringLiteral("rlb_03_DadosDACTe"));
    partes2.onPage = [](int p) { return p == 1; };
    // The watermark is the band's first element, so the boxes and texts are added after it. The
    // tests run in order, and the file is loaded only when a path is set and the file exists. If
    // one fails, the band goes on without the picture.
    QImage marcaDagua;
    if (!d.MarcadAgua.isEmpty() && QFile::exists(d.MarcadAgua) && marcaDagua.load(d.MarcadAgua))
        partes2.add(
            im::Imagem(QRectF(W * 0.25, 0, W * 0.5, 120), marcaDagua, QStringLiteral("rliMarcaDagua")));
    // The operation and where the service starts and ends, with the towns' codes.
    const bool semPartes = os || CTeSimplificado(c);
    // Running height of the band. Each block draws at y and then moves it by its own height, and
    // the final value becomes the height of the band, so a block that forgets to move it would be
    // printed over.
    double y = 0;
    if (!semPartes) {
        caixa(partes2, 0, y, W, 22, QStringLiteral("CFOP - NATUREZA DA OPERAÇÃO"),
              QStringLiteral("%1").arg(c.ide.CFOP, 4, 10, QChar('0')) + QStringLiteral(" - ") +
                  Q(c.ide.natOp),
              QStringLiteral("rllNatOperacao"));
        caixa(partes2, 0, y + 22, W / 2, 22, QStringLiteral("ORIGEM DA PRESTAÇÃO"),
              PontaPrestacaoDacte(c.ide.xMunIni, c.ide.UFIni, c.ide.cMunIni), QStringLiteral("rllOrigem"));
        caixa(partes2, W / 2, y + 22, W / 2, 22, QStringLiteral("DESTINO DA PRESTAÇÃO"),
              PontaPrestacaoDacte(c.ide.xMunFim, c.ide.UFFim, c.ide.cMunFim), QStringLiteral("rllDestino"));
        y += 46;
    }
    // The order is that of the boxes: sender and recipient in the first row, dispatcher and
    // receiver in the second. Two places below depend on these indexes: the spelling of the
    // country's caption for entries 1 and 2, and the table that maps the taker's code to a party.
    // Reordering the list means changing both.
    const std::vector<ParteDacte> ps{
        Parte("REMETENTE", c.rem.xNome, c.rem.enderReme, c.rem.CNPJCPF, c.rem.IE, c.rem.fone),
        Parte("DESTINATÁRIO", c.dest.xNome, c.dest.enderDest, c.dest.CNPJCPF, c.dest.IE, c.dest.fone),
        Parte("EXPEDIDOR", c.exped.xNome, c.exped.enderExped, c.exped.CNPJCPF, c.exped.IE, c.exped.fone),
        Parte("RECEBEDOR", c.receb.xNome, c.receb.enderReceb, c.receb.CNPJCPF, c.receb.IE, c.receb.fone)};
    const double alturaParte = 66;
    // The CT-e OS and the simplified CT-e name no parties: where the service starts and ends, the
    // vehicle's route and the taker of the root group.
    if (semPartes) {
        // The CT-e OS prints town, state and code. The simplified one prints just the state at
        // each end.
        auto ponta = [&](const std::string& municipio, const std::string& uf, int codigo) {
            return os ? PontaPrestacaoDacte(municipio, uf, codigo) : Q(uf);
        };
        QStringList percurso;
        for (const auto& p : c.ide.infPercurso)
            percurso << Q(p.UFPer);
        caixa(partes2, 0, y, W / 3, 22, QStringLiteral("INÍCIO DA PRESTAÇÃO"),
              ponta(c.ide.xMunIni, c.ide.UFIni, c.ide.cMunIni), QStringLiteral("rllInicioOS"));
        caixa(partes2, W / 3, y, W / 3, 22, QStringLiteral("TÉRMINO DA PRESTAÇÃO"),
              ponta(c.ide.xMunFim, c.ide.UFFim, c.ide.cMunFim), QStringLiteral("rllTerminoOS"));
        caixa(partes2, 2 * W / 3, y, W / 3, 22, QStringLiteral("PERCURSO DO VEÍCULO"),
              percurso.join(QStringLiteral(" - ")), QStringLiteral("rllPercurso"));
        y += 22;
        // The taker's own group in the document's root, drawn whether or not it is filled. Postal
        // code, document and telephone are left blank when missing instead of being formatted.
        const cte::TToma& t = c.toma;
        const cte::TEndereco& e = t.enderToma;
        const QString linhas = Q(e.xLgr) + QStringLiteral(", ") + Q(e.nro) + QStringLiteral(" - ") +
                               Q(e.xCpl) + QStringLiteral(" - ") + Q(e.xBairro) + QStringLiteral("\nCEP: ") +
                               (e.CEP ? FormatarCEP(e.CEP) : QString()) + QStringLiteral("   MUNICÍPIO: ") +
                               Q(e.xMun) + QStringLiteral(" - ") + Q(e.UF) + QStringLiteral("   PAÍS: ") +
                               Q(e.xPais) + QStringLiteral("\nCNPJ/CPF: ") +
                               (t.CNPJCPF.empty() ? QString() : FormatarCNPJouCPF(Q(t.CNPJCPF))) +
                               QStringLiteral("   INSCRIÇÃO ESTADUAL: ") + Q(t.IE) +
                               QStringLiteral("   FONE: ") +
                               (t.fone.empty() ? QString() : FormatarFone(Q(t.fone)));
        partes2.add(im::Caixa(QRectF(0, y, W, 46)));
        partes2.add(im::Texto(QRectF(2, y + 1, W - 4, 11),
                              QStringLiteral("TOMADOR DO SERVIÇO: ") + Q(t.xNome), texto,
                              Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("rllTomadorOS")));
        partes2.add(im::Memo(QRectF(2, y + 12, W - 4, 33), linhas, texto, false, Qt::AlignLeft | Qt::AlignTop,
                             QStringLiteral("rlmTomadorOS")));
        y += 48;
    }
    // With semPartes the count is 0 and no box is drawn. Otherwise it goes by rows of two, with j
    // as the column, so i + j is the party's index in ps.
    for (size_t i = 0; i < (semPartes ? 0 : ps.size()); i += 2) {
        for (size_t j = 0; j < 2; ++j) {
            const ParteDacte& p = ps[i + j];
            const double px = j * W / 2;
            partes2.add(im::Caixa(QRectF(px, y, W / 2, alturaParte)));
            // The name on a line of its own: a long one is cut, the lines under it always show.
            partes2.add(im::Texto(
                QRectF(px + 2, y + 1, W / 2 - 4, 11), p.titulo + QStringLiteral(": ") + p.nome, texto,
                Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("rllParte") + QString::number(i + j)));
            // The destinatário's and the expedidor's blocks spell their country "PAIS".
            const QString linhas = LinhasParteDacte(p, i + j == 1 || i + j == 2 ? QStringLiteral("PAIS")
                                                                                : QStringLiteral("PAÍS"));
            partes2.add(im::Memo(QRectF(px + 2, y + 12, W / 2 - 4, alturaParte - 13), linhas, texto, false,
                                 Qt::AlignLeft | Qt::AlignTop,
                                 QStringLiteral("rlmParte") + QString::number(i + j)));
        }
        y += alturaParte;
    }
    // The taker: the other party of the document when it names one, else the party it points at,
    // with the party's fields and its address on one line.
    if (!semPartes) {
        ParteDacte tomador;
        if (!c.ide.toma4.xNome.empty()) {
            const cte::TToma4& t = c.ide.toma4;
            tomador = Parte("TOMADOR DO SERVIÇO", t.xNome, t.enderToma, t.CNPJCPF, t.IE, t.fone);
        } else {
            // The codes run sender, dispatcher, receiver, recipient, while ps runs sender,
            // recipient, dispatcher, receiver. Code 1 therefore reads ps[2] and code 3 reads
            // ps[1].
            const std::array<const ParteDacte*, 4> pelaParte{&ps[0], &ps[2], &ps[3], &ps[1]};
            const int toma = int(c.ide.toma03.toma);
            // A code outside the four leaves the party empty, and the box prints with its captions
            // alone. The copied party keeps its own title, such as REMETENTE, which is why the
            // heading below is written out and not taken from it.
            if (toma >= 0 && toma < int(pelaParte.size()))
                tomador = *pelaParte[size_t(toma)];
        }
        partes2.add(im::Caixa(QRectF(0, y, W, 56)));
        partes2.add(im::Texto(QRectF(2, y + 1, W - 4, 11),
                              QStringLiteral("TOMADOR DO SERVIÇO: ") + tomador.nome, texto,
                              Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("rllTomador")));
        partes2.add(im::Memo(QRectF(2, y + 12, W - 4, 43),
                             LinhasParteDacte(tomador, QStringLiteral("PAÍS"), true), texto, false,
                             Qt::AlignLeft | Qt::AlignTop, QStringLiteral("rlmTomador")));
        y += 58;
    }

    // Cargo, values and taxes. The cargo is the simplified CT-e's own group for it and its
    // substitute; it prints for a normal, substitute or simplified CT-e, never for the CT-e OS,
    // a complement or an annulment.
    const bool simplificado = CTeSimplificado(c);
    // A reference to one of two groups, so the code below is the same for both layouts. It must be
    // chosen by the same test as the other groups of the simplified CT-e, or cargo and totals
    // would come from different places.
    const cte::TInfCarga& carga = simplificado ? c.infCarga : c.infCTeNorm.infCarga;
    const bool comCarga =
        c.ide.mod != 67 && (c.ide.tpCTe == cte::tcNormal || c.ide.tpCTe == cte::tcSubstituto || simplificado);
    if (comCarga) {
        caixa(partes2, 0, y, W * 0.4, 22, QStringLiteral("PRODUTO PREDOMINANTE"), Q(carga.proPred));
        caixa(partes2, W * 0.4, y, W * 0.3, 22, QStringLiteral("OUTRAS CARACTERÍSTICAS DA CARGA"),
              Q(carga.xOutCat));
        caixa(partes2, W * 0.7, y, W * 0.3, 22, QStringLiteral("VALOR TOTAL DA MERCADORIA"),
              ValorDacte(carga.vCarga), QStringLiteral("rllVCarga"), Qt::AlignRight | Qt::AlignVCenter);
        y += 22;
        // The quantities in a column by unit and measure; tons are printed as kilograms.
        const auto colunasQtde = QuantidadesDacte(carga);
        // The five columns share the width equally, and all boxes take the height of the tallest
        // list, 12 at least. Each box is 10 higher than that, which is the room caixa takes for
        // the caption.
        const double wq = W / double(colunasQtde.size());
        double alturaQtde = 12;
        for (const auto& [legenda, linhas] : colunasQtde)
            alturaQtde = std::max(alturaQtde, im::AlturaTexto(linhas.join('\n'), dado, wq - 4));
        for (size_t k = 0; k < colunasQtde.size(); ++k)
            caixa(partes2, wq * double(k), y, wq, alturaQtde + 10, colunasQtde[k].first,
                  colunasQtde[k].second.join('\n'), QStringLiteral("rlmQtde") + QString::number(k),
                  Qt::AlignRight | Qt::AlignTop);
        y += alturaQtde + 10;
        // Before layout 3.00 the insurance goes under the quantities.
        if (c.infCte.versao < 3) {
            const char* const legendas[] = {"NOME DA SEGURADORA", "RESPONSÁVEL", "NÚMERO DA APÓLICE",
                                            "NÚMERO DA AVERBAÇÃO"};
            // One list per caption, in the order of the captions above, with one line for each
            // policy.
            QStringList colunasSeguro[4];
            for (const auto& sg : c.infCTeNorm.seg)
                colunasSeguro[0] << Q(sg.xSeg), colunasSeguro[1] << Q(cte::TpRspSeguroToStrText(sg.respSeg)),
                    colunasSeguro[2] << Q(sg.nApol), colunasSeguro[3] << Q(sg.nAver);
            const double alturaSeguro =
                std::max(12.0, im::AlturaTexto(colunasSeguro[0].join('\n'), dado, W / 4 - 4));
            for (int k = 0; k < 4; ++k)
                caixa(partes2, W / 4 * k, y, W / 4, alturaSeguro + 10, QString::fromUtf8(legendas[k]),
                      colunasSeguro[k].join('\n'), QStringLiteral("rlmSeguro") + QString::number(k),
                      Qt::AlignLeft | Qt::AlignTop);
            y += alturaSeguro + 10;
        }
    }
    partes2.height = y;

    // The CT-e this one complements, annuls or substitutes: a caption and the keys under it.
    const QString palavra = os ? QStringLiteral("CT-E OS") : QStringLiteral("CT-E");
    auto linhaChave = [](const std::string& chave) {
        // The number is cut from the key itself, nine characters from offset 25, and padded to 17
        // so the key starts at the same place on each line. The complemented keys do not use it:
        // they print as bare formatted keys.
        return Q(chave).mid(25, 9).leftJustified(17, QLatin1Char(' ')) + FormatarChaveAcesso(Q(chave));
    };
    // An empty title is the sign that there is nothing to refer to, and bandaReferencia then adds
    // no band. A normal or simplified CT-e leaves it empty.
    QString tituloReferencia;
    // One column of lines, or two side by side (the complemented keys alternate between them).
    QStringList referencias, segundaColuna;
    if (c.ide.tpCTe == cte::tcComplemento) {
        tituloReferencia = QStringLiteral("CT-e COMPLEMENTADO");
        referencias << QStringLiteral("CHAVE DO CT-E COMPLEMENTADO");
        segundaColuna << QStringLiteral("CHAVE DO CT-E COMPLEMENTADO");
        // Layouts after 3.00 can name several complemented keys. The counter sends the first,
        // third and fifth to the left and the second and fourth to the right. Up to 3.00 there is
        // one key, on the left, and the right column shows just its caption.
        if (c.infCte.versao > 3) {
            int n = 0;
            for (const auto& k : c.infCteCompList)
                (n++ % 2 == 0 ? referencias : segundaColuna) << FormatarChaveAcesso(Q(k.chCTe));
        } else {
            referencias << FormatarChaveAcesso(Q(c.infCteComp.chCTe));
        }
    } else if (c.ide.tpCTe == cte::tcAnulacao || c.ide.tpCTe == cte::tcSubstituto) {
        tituloReferencia = QStringLiteral("CT-e  ANULADO / SUBSTITUÍDO");
        const QString numero = QStringLiteral("NÚMERO").leftJustified(24, QLatin1Char(' ')) +
                               QStringLiteral("CHAVE  ") + palavra;
        // An annulment refers to one CT-e. A substitute lists two keys under headings of their
        // own: the CT-e it replaces and the one that annulled it.
        if (c.ide.tpCTe == cte::tcAnulacao)
            referencias << numero + QStringLiteral("  ANUALADO") << linhaChave(c.infCteAnu.chCte);
        else
            referencias << numero + QStringLiteral("  SUBSTITUÍDO")
                        << linhaChave(c.infCTeNorm.infCteSub.chCte)
                        << numero + QStringLiteral("  DE ANULAÇÃO")
                        << linhaChave(c.infCTeNorm.infCteSub.refCteAnu);
    }
    auto bandaReferencia = [&] {
        // The lists are captured by reference, so they must be complete before the call. It is
        // called once for a document, from one of two places: ahead of the dangerous goods for a
        // complement, after the documents for the other types.
        if (tituloReferencia.isEmpty())
            return;
        const bool complemento = c.ide.tpCTe == cte::tcComplemento;
        Band& ref = r.addBand(BandKind::PageHeader, 0,
                              complemento ? QStringLiteral("rlb_05_Complemento")
                                          : QStringLiteral("rlb_Cte_Anulado_Substituido"));
        // The complemented keys on the first page; the annulled or substituted CT-e on every page.
        if (complemento)
            ref.onPage = [](int p) { return p == 1; };
        const double wc = complemento ? W / 2 : W;
        const QString corpo = referencias.join('\n'), corpo2 = segundaColuna.join('\n');
        // Both columns are measured for a complement and the band takes the higher one. For the
        // other types the second list is empty and is neither measured nor drawn.
        const double alt = std::max(im::AlturaTexto(corpo, texto, wc - 4),
                                    complemento ? im::AlturaTexto(corpo2, texto, wc - 4) : 0.0);
        ref.add(im::Texto(QRectF(0, 0, W, 10), tituloReferencia, dado, Qt::AlignCenter));
        ref.add(im::Caixa(QRectF(0, 0, W, alt + 14)));
        ref.add(im::Memo(QRectF(2, 12, wc - 4, alt), corpo, texto, true, Qt::AlignLeft | Qt::AlignTop,
                         QStringLiteral("rlmComplemento")));
        if (complemento) {
            ref.add(im::LinhaV(wc, 10, alt + 4));
            ref.add(im::Memo(QRectF(wc + 2, 12, wc - 4, alt), corpo2, texto, true,
                             Qt::AlignLeft | Qt::AlignTop, QStringLiteral("rlmComplemento2")));
        }
        ref.height = alt + 16;
    };

    // A table band when its document carries entries for it: on the first sheet alone, or on every
    // sheet (the trip insurance). Every sheet's bands lie among the page's headers; the first
    // sheet's bands after the documents follow them as closing bands, so that they run on to a
    // further sheet rather than past the page.
    auto tabela = [&](const char* nome, BandKind tipo = BandKind::PageHeader) {
        const TabelaDacte& t = TabelaDacteDe(nome);
        // The values decide whether the band prints: an empty vector ends here, before a band is
        // added, so no blank space is left. That makes it fine to ask for all the tables whatever
        // the kind of document.
        const std::vector<QStringList> linhas = t.linhas(c);
        if (linhas.empty())
            return;
        Band& b = r.addBand(t.todasAsFolhas ? BandKind::PageHeader : tipo, 0, QString::fromUtf8(t.nome));
        // The limit to the first page is for page headers, which would otherwise come back on each
        // sheet. The band meant for all sheets goes without it, and a summary band prints once by
        // its nature.
        if (!t.todasAsFolhas && tipo == BandKind::PageHeader)
            b.onPage = [](int p) { return p == 1; };
        MontarTabelaDacte(b, t, linhas, W, {rotulo, dado, texto});
    };
    // The complemented keys, the dangerous goods and the CT-e OS's service, then the values of the
    // service: its components, its totals with the ICMS, and the CT-e OS's federal taxes.
    if (c.ide.tpCTe == cte::tcComplemento)
        bandaReferencia();
    tabela("rlb_06_ProdutosPerigosos");
    tabela("rlb_CTeOS_PrestacaoServico");
    tabela("rlb_06_ValorPrestacao");
    {
        // This band has no condition: each kind of CT-e shows its totals and its tax row.
        Band& valores = r.addBand(BandKind::PageHeader, 0, QStringLiteral("rlb_06_ValorPrestacao_Totais"));
        valores.onPage = [](int p) { return p == 1; };
        double yv = 0;
        // The simplified CT-e's totals are its own.
        caixa(valores, 0, yv, W / 2, 22, QStringLiteral("VALOR TOTAL DO SERVIÇO"),
              ValorDacte(simplificado ? c.total.vTPrest : c.vPrest.vTPrest), QStringLiteral("rllVTPrest"),
              Qt::AlignRight | Qt::AlignVCenter);
        caixa(valores, W / 2, yv, W / 2, 22, QStringLiteral("VALOR A RECEBER"),
              ValorDacte(simplificado ? c.total.vTRec : c.vPrest.vRec), QStringLiteral("rllVRec"),
              Qt::AlignRight | Qt::AlignVCenter);
        yv += 22;
        // The situation takes 40% of the row and the tax columns share the rest: four columns get
        // 15% of the width each, and five, before layout 3.00, get 12%.
        const IcmsDacte icmsDacte = IcmsDoDacte(c);
        const QString& situacao = icmsDacte.situacao;
        const auto& impostos = icmsDacte.colunas;
        caixa(valores, 0, yv, W * 0.4, 22, QStringLiteral("SITUAÇÃO TRIBUTÁRIA"), situacao,
              QStringLiteral("rllSitTrib"));
        const double wi = W * 0.6 / double(impostos.size());
        for (size_t k = 0; k < impostos.size(); ++k)
            caixa(valores, W * 0.4 + wi * double(k), yv, wi, 22, impostos[k].first, impostos[k].second,
                  QStringLiteral("rllImposto") + QString::number(k), Qt::AlignRight | Qt::AlignVCenter);
        yv += 24;
        valores.height = yv;
    }
    tabela("rlb_06_TributosFederais");

    // Documents carried, two to a row, in the column titles their kinds call for. Only a CT-e that
    // carries goods lists them: neither the CT-e OS nor an annulment (nor a GTV-e) has the band.
    const DocumentosDacte lista = DocumentosDoDacte(c);
    const bool comDocumentos = !os && c.ide.tpCTe != cte::tcAnulacao && c.ide.tpCTe != cte::tcGTVe;
    // A column line holds 33 + 54 characters and a number: the type face is sized for that.
    const QFont courier = im::Fonte(QStringLiteral("Courier New"), 4.8);
    // Padded with the same 33 and 20 characters as LinhaDocumentoDacte uses, so the titles stand
    // over their columns in the fixed-width type. A change of width there has to be made here too.
    const QString cabecalho = QStringLiteral("TP DOC.").leftJustified(33, QLatin1Char(' ')) +
                              lista.tituloCnpj.leftJustified(20, QLatin1Char(' ')) + lista.tituloSerie;
    // Rows [primeira, ultima) of the list into a documents band.
    auto preencherDocumentos = [&](Band& b, int primeira, int ultima) {
        b.add(
            im::Texto(QRectF(0, 0, W, 10), QStringLiteral("DOCUMENTOS ORIGINÁRIOS"), dado, Qt::AlignCenter));
        // The two columns are gathered as separate texts. A cell without a type adds no line, so
        // an unlisted document leaves no gap, yet it has already taken its place in the row and
        // the documents after it keep their column.
        QStringList colunas[2];
        for (int i = primeira; i < ultima; ++i)
            for (int k = 0; k < 2; ++k)
                if (!lista.linhas[i][k].tipo.isEmpty())
                    colunas[k] << LinhaDocumentoDacte(lista.linhas[i][k]);
        const double wColuna = W / 2;
        // The titles are measured along with the lines because they are part of the same memo.
        // Both memos get the height of the taller one, and 20 is the least, so the band keeps its
        // shape for a document without entries.
        double altura = 20;
        for (int k = 0; k < 2; ++k)
            altura =
                std::max(altura, im::AlturaTexto(cabecalho + QStringLiteral("\n") + colunas[k].join('\n'),
                                                 courier, wColuna - 4));
        for (int k = 0; k < 2; ++k)
            b.add(im::Memo(QRectF(k * wColuna + 2, 12, wColuna - 4, altura),
                           cabecalho + QStringLiteral("\n") + colunas[k].join('\n'), courier, true,
                           Qt::AlignLeft | Qt::AlignTop,
                           QStringLiteral("rlmDocumentos") + QString::number(k + 1)));
        b.add(im::Caixa(QRectF(0, 0, W, altura + 14)));
        // A box of no width is the vertical line between the two columns.
        b.add(im::Caixa(QRectF(W / 2, 12, 0, altura)));
        b.height = altura + 16;
    };
    // The first page lists ten rows; continuation pages 59 rows each, under the header.
    const int linhasDocumentos = comDocumentos ? int(lista.linhas.size()) : 0;
    if (comDocumentos) {
        Band& docs = r.addBand(BandKind::PageHeader, 0, QStringLiteral("rlb_07_HeaderItens"));
        docs.onPage = [](int p) { return p == 1; };
        // Rows 0 to 9 at most. What is left over is picked up at row 10 by the loop at the end, so
        // the two numbers must change together.
        preencherDocumentos(docs, 0, std::min(linhasDocumentos, 10));
    }

    // The annulled or substituted CT-e on every sheet; then the first sheet's closing bands: the
    // cargo flow, the observations with the notices of the document's state, the new vehicles, the
    // trip insurance, the modal bands, the reserved observations and the system line.
    if (c.ide.tpCTe != cte::tcComplemento)
        bandaReferencia();
    tabela("rlb_Fluxo_Carga", BandKind::Summary);
    // The emitter's fields go in their reserved box.
    QStringList emissor;
    for (const auto& o : c.Compl.ObsCont)
        emissor << Q(o.xCampo) + QStringLiteral(": ") + Q(o.xTexto);
    QString obs = Q(c.Compl.xObs);
    // The contingency notice goes by the form of emission and the status: once the authority has
    // answered with 100, 101 or 110, the document is no longer marked as printed under technical
    // problems.
    const int estado = c.protCTe.cStat;
    if ((c.ide.tpEmis == teContingencia || c.ide.tpEmis == teDPEC || c.ide.tpEmis == teFSDA) &&
        estado != 100 && estado != 101 && estado != 110)
        obs += QStringLiteral("\nDACTE em Contingência - Impresso em decorrência de problemas técnicos.");
    // Only an EPEC the authority received says so.
    if (c.ide.tpEmis == teDPEC && d.EPECEnviado)
        obs += QStringLiteral("\nEPEC regularmente recebida pela Receita Federal do Brasil");
    obs.replace(QRegularExpression(QStringLiteral("&lt;BR&gt;"), QRegularExpression::CaseInsensitiveOption),
                QStringLiteral("\n"));
    // The same mark is used for the observations here and for the two reserved boxes near the end.
    // It comes from the component's settings, or is the default one without a component.
    const QString marca = d.MarcaQuebraLinha();
    obs = QuebrarNaMarca(obs, marca);
    QStringList fisco;
    // Text made of spaces alone counts as missing and adds no line, so the fields that follow
    // start at the top of the box.
    if (!Q(c.imp.infAdFisco).trimmed().isEmpty())
        fisco << Q(c.imp.infAdFisco);
    for (const auto& o : c.Compl.ObsFisco)
        fisco << Q(o.xCampo) + QStringLiteral(": ") + Q(o.xTexto);
    {
        Band& ob = r.addBand(BandKind::Summary, 0, QStringLiteral("rlb_09_Obs"));
        const double alturaObs = 48;
        caixa(ob, 0, 0, W, alturaObs, QStringLiteral("OBSERVAÇÕES"), obs, QStringLiteral("rlmObs"),
              Qt::AlignLeft | Qt::AlignTop);
        // The notices stack under the box, 20 units each, named rllMsg1, rllMsg2 and so on. With
        // none the band is 50 high, with two it is 90, so the bands after it move down as needed.
        double yf = alturaObs + 2;
        const QStringList avisos = AvisosDacte(c, d.Cancelada);
        int n = 0;
        for (const QString& a : avisos) {
            const double alturaAviso = 20;
            ob.add(im::Texto(QRectF(0, yf, W, alturaAviso), a, aviso, Qt::AlignCenter,
                             QStringLiteral("rllMsg") + QString::number(++n)));
            yf += alturaAviso;
        }
        ob.height = yf;
    }
    tabela("rlb_06_VeiculosNovos", BandKind::Summary);
    tabela("rlb_Dados_Seguradora");
    // The road data of a normal CT-e, or of a simplified one (from its own modal group); the other
    // kinds (complement, annulment, substitute) print no road band.
    const bool simplificadoRodo = c.ide.tpCTe == cte::tcSimplificado;
    // The simplified CT-e has its modal data in a group at the root. The reference hides that from
    // the lines below, which read the same fields either way.
    const cte::TRodo& ro = simplificadoRodo ? c.infModal.rodo : c.infCTeNorm.rodo;
    const QString previsao = ro.dPrev.vazia() ? QString() : Q(ro.dPrev.dataBr());
    if (c.ide.modal == mdRodoviario && (c.ide.tpCTe == cte::tcNormal || simplificadoRodo)) {
        Band& rf = r.addBand(BandKind::Summary, 0, QStringLiteral("rlb_10_ModRodFracionado"));
        // From layout 3.00 the band has neither CIOT nor load; the CT-e OS shows its chartering data.
        const bool v3 = c.infCte.versao >= 3;
        const auto& programada = c.Compl.Entrega.comData.dProg;
        const QString dataProgramada = programada.vazia() ? QString() : Q(programada.dataBr());
        // Caption and value pairs, drawn in equal boxes over the whole width. The number differs
        // by case: three for a CT-e from layout 3.00, five before it and five for the CT-e OS. A
        // pair with an empty caption is a notice and is drawn without one.
        std::vector<std::array<QString, 2>> campos;
        QString titulo = QStringLiteral("DADOS ESPECÍFICOS DO MODAL RODOVIÁRIO");
        if (v3 && c.ide.mod == 67) {
            const cte::TRodoOS& os = c.infCTeNorm.rodoOS;
            const cte::TPropOS& dono = os.veic.prop;
            // Either of the two registrations at the vehicle's owner makes all three fields come
            // from the owner: the authorisation term, the state registration and the CNPJ or CPF.
            // Otherwise they come from the carrier's group and the emitter. The sources are never
            // mixed, so a term does not print beside someone else's document.
            const bool doDono = !dono.TAF.empty() || !dono.NroRegEstadual.empty();
            campos = {{QStringLiteral("TERMO AUTORIZAÇÃO DE FRETAMENTO"), Q(doDono ? dono.TAF : os.TAF)},
                      {QStringLiteral("Nº DE REGISTRO ESTADUAL"),
                       Q(doDono ? dono.NroRegEstadual : os.NroRegEstadual)},
                      {QStringLiteral("PLACA DO VEÍCULO"), Q(os.veic.placa)},
                      {QStringLiteral("RENAVAM DO VEÍCULO"), Q(os.veic.RENAVAM)},
                      {QStringLiteral("CNPJ/CPF"), Q(doDono ? dono.CNPJCPF : c.Emit.CNPJCPF)}};
        } else {
            campos.push_back({QStringLiteral("RNTRC DA EMPRESA"), Q(ro.RNTRC)});
            if (!v3) {
                const bool lotacao = ro.lota == cte::ltSim;
                titulo += lotacao ? QStringLiteral(" - LOTAÇÃO") : QStringLiteral(" - CARGA FRACIONADA");
                campos.push_back({QStringLiteral("CIOT"), Q(ro.CIOT)});
                campos.push_back(
                    {QStringLiteral("LOTAÇÃO"), lotacao ? QStringLiteral("SIM") : QStringLiteral("NÃO")});
            }
            // From layout 3.00 the date is the one scheduled for the delivery. Before that the
            // road group's own forecast comes first, and the scheduled date fills in when it is
            // missing.
            campos.push_back({QStringLiteral("DATA PREVISTA DE ENTREGA"),
                              v3 || previsao.isEmpty() ? dataProgramada : previsao});
            campos.push_back(
                {QString(), QStringLiteral("ESTE CONHECIMENTO DE TRANSPORTE ATENDE À LEGISLAÇÃO DE "
                                           "TRANSPORTE RODOVIÁRIO EM VIGOR")});
        }
        rf.add(im::Texto(QRectF(0, 0, W, 12), titulo, dado, Qt::AlignCenter));
        const double wc = W / double(campos.size());
        for (size_t k = 0; k < campos.size(); ++k) {
            if (campos[k][0].isEmpty()) {
                // The legislation notice, in the captions' type, over the whole box.
                rf.add(im::Caixa(QRectF(wc * double(k), 12, wc, 22)));
                rf.add(im::Memo(QRectF(wc * double(k) + 2, 13, wc - 4, 20), campos[k][1], rotulo, true));
                continue;
            }
            caixa(rf, wc * double(k), 12, wc, 22, campos[k][0], campos[k][1],
                  k == 0 && c.ide.mod != 67 ? QStringLiteral("rllRNTRC") : QString());
        }
        rf.height = 36;
    }
    // Each of these tables has its own test, so at most those of the document's modal print. The
    // order matters for the ones without a title: they are placed right against the band before
    // them and must follow the one that carries their title.
    for (const char* nome : {"rlb_11_ModRodLot104", "rlb_11_ModRodLot104_ValePedagio",
                             "rlb_11_ModRodLot104_Motorista", "rlb_12_ModAereo", "rlb_12_ModAereo_Tarifa",
                             "rlb_13_ModAquaviario", "rlb_13_ModAquaviario_Navegacao"})
        tabela(nome, BandKind::Summary);
    {
        Band& f = r.addBand(BandKind::Summary, 0, QStringLiteral("rlb_16_DadosExcEmitente"));
        const QRegularExpression quebra(QStringLiteral("&lt;BR&gt;"),
                                        QRegularExpression::CaseInsensitiveOption);
        // The lines are joined first and the breaks replaced afterwards, so a mark inside any
        // field becomes a line of its own. Both marks are handled, the written one in either
        // letter case and the configured one.
        const QString textoEmissor =
                          QuebrarNaMarca(emissor.join('\n').replace(quebra, QStringLiteral("\n")), marca),
                      textoFisco =
                          QuebrarNaMarca(fisco.join('\n').replace(quebra, QStringLiteral("\n")), marca);
        // Both boxes take the height of the longer text plus 12 for the caption, and 30 at least,
        // so they always end level.
        const double alturaReservado = std::max({30.0, im::AlturaTexto(textoEmissor, dado, W / 2 - 4) + 12,
                                                 im::AlturaTexto(textoFisco, dado, W / 2 - 4) + 12});
        caixa(f, 0, 0, W / 2, alturaReservado, QStringLiteral("USO EXCLUSIVO DO EMISSOR DO CT-E"),
              textoEmissor, QStringLiteral("rlmObsExcEmitente"), Qt::AlignLeft | Qt::AlignTop);
        caixa(f, W / 2, 0, W / 2, alturaReservado, QStringLiteral("RESERVADO AO FISCO"), textoFisco,
              QStringLiteral("rlmObsFisco"), Qt::AlignLeft | Qt::AlignTop);
        f.height = alturaReservado + 2;
    }
    {
        // The band is added with its 12 units even when neither text prints, so the space at the
        // end of the document is the same in each case.
        Band& f = r.addBand(BandKind::Summary, 0, QStringLiteral("rlb_17_Sistema"));
        // The time of the printout only when the shop asks for it, with the user who printed.
        if (d.ImprimirHoraSaida)
            f.add(im::Texto(QRectF(0, 0, W / 2, 10),
                            QStringLiteral("DATA / HORA DA IMPRESSÃO: ") +
                                QDateTime::currentDateTime().toString(QStringLiteral("dd/MM/yyyy hh:mm:ss")) +
                                (d.Usuario.isEmpty() ? QString() : QStringLiteral(" - ") + d.Usuario),
                            rotulo, Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("rllHoraImpressao")));
        if (!d.Sistema.isEmpty())
            f.add(im::Texto(QRectF(W / 2, 0, W / 2, 10), d.Sistema, rotulo, Qt::AlignRight | Qt::AlignVCenter,
                            QStringLiteral("rllSistema")));
        f.height = 12;
    }
    // With 75 rows the first page has 0 to 9, the next sheet 10 to 68 and the last one 69 to 74.
    // The count is 0 for a document without the documents band, so the loop does not run for it.
    // Being the last summary bands added, these sheets come after all the closing bands.
    for (int primeira = 10; primeira < linhasDocumentos; primeira += 59) {
        Band& continuacao = r.addBand(BandKind::Summary, 0, QStringLiteral("rlb_07_HeaderItens"));
        continuacao.newPageBefore = [](int) { return true; };
        preencherDocumentos(continuacao, primeira, std::min(linhasDocumentos, primeira + 59));
    }
    return report::Prepare(r);
}

// The half sheet prints and goes to PDF files; a stream always gets the portrait.
report::PreparedReport FormularioDoTamanho(TZEDiCTeDACTeRL& d, const cte::TCTe& c)
{
    return d.TamanhoPapel == tpA5 ? FormularioDacteMeiaFolha(d, c) : FormularioDacte(d, c);
}

// Declared ahead because InfoDacte calls it, while its body comes after the event and voiding
// printouts that share it.
report::PdfInfo InfoImpressoCTe(const QString& titulo, const cte::TCTe* c);

// The DACTE's file names its document: number, emission date and recipient.
report::PdfInfo InfoDacte(const cte::TCTe& c)
{
    return InfoImpressoCTe(QStringLiteral("DACTE - Conhecimento nº "), &c);
}

// The kinds of event the printout names, with the title of the title band, the title of the
// event band and the heading and lines of the conditions memo.
struct TipoEventoDacte
{
    const char* codigo;
    const char* titulo;
    const char* tituloEvento;
    const char* cabecalho;
    // A plain function pointer, so the lambdas of the table cannot capture anything: all they
    // print must come from the event passed in.
    QStringList (*linhas)(const cte::TInfEvento&);
};

// The event's amounts and coordinates with the system's decimal comma, like every number of the
// printouts, without thousands groups.
QString Dinheiro2(const dfe::Decimal& v)
{
    return DecimalSimplesDacte(v, 2);
}

QString Coordenada(const dfe::Decimal& v)
{
    // Six places, so -23.5505 prints as -23,550500.
    return DecimalSimplesDacte(v, 6);
}

// The table of the kinds that have titles and a memo of their own. It is a static because
// TipoEventoDacteDe returns pointers into it. A new kind needs just an entry here, as long as its
// lines can be made from the event alone.
const std::vector<TipoEventoDacte>& TiposEventoDacte()
{
    using E = cte::TInfEvento;
    static const std::vector<TipoEventoDacte> t{
        {"110110", "CARTA DE CORREÇÃO ELETRÔNICA", "CARTA DE CORREÇÃO ELETRÔNICA", "CONDIÇÕES DE USO",
         [](const E&) {
             return QStringList{"A Carta de Correção e disciplinada pelo Art. 58-B do CONVENIO/SINIEF 06/89: "
                                "Fica permitida a "
                                "utilizacao de carta de correcao, para regularização",
                                "de erro ocorrido na emissão de documentos fiscais relativos a prestação de "
                                "serviço de transporte, "
                                "desde que o erro nao esteja relacionado com:",
                                "I - as variaveis que determinam o valor do imposto tais como: base de "
                                "calculo, alíquota, diferença "
                                "de preço, quantidade, valor da prestação;",
                                "II - a correção de dados cadastrais que implique mudanca do emitente, "
                                "tomador, remetente ou do "
                                "destinatário;",
                                "III - a data de emissão ou de saída."};
         }},
        {"110111", "CANCELAMENTO", "CANCELAMENTO", "DESCRIÇÃO",
         [](const E& e) {
             // The captions are padded to the same length so that the colons line up, which works
             // because the memo is set in a fixed-width type. Keep the padding when a caption
             // changes.
             return QStringList{"Protocolo do CTe Cancelado: " + Q(e.detEvento.nProt),
                                "Motivo do Cancelamento    : " + Q(e.detEvento.xJust),
                                "Chave do CTe Cancelado    : " + Q(e.chCTe)};
         }},
        {"110113", "EVENTO PRÉVIO DE EMISSÃO EM CONTINGÊNCIA - EPEC",
         "EVENTO PRÉVIO DE EMISSÃO EM CONTINGÊNCIA", "DESCRIÇÃO",
         [](const E& e) {
             const cte::TDetEvento& d = e.detEvento;
             return QStringList{"Motivo do EPEC     : " + Q(d.xJust),
                                "Valor do ICMS      : " + Dinheiro2(d.vICMS),
                                "Valor da Prestação : " + Dinheiro2(d.vTPrest),
                                "Valor da Carga     : " + Dinheiro2(d.vCarga),
                                "UF de inicio/fim da prestação: " + Q(d.UFIni) + " / " + Q(d.UFFim)};
         }},
        {"110160", "REGISTROS DO MULTIMODAL", "REGISTROS DO MULTIMODAL", "DESCRIÇÃO",
         [](const E& e) {
             return QStringList{"Registro : " + Q(e.detEvento.xRegistro),
                                "Documento: " + Q(e.detEvento.nDoc)};
         }},
        {"610110", "PRESTAÇÃO DE SERVIÇO EM DESACORDO", "PRESTAÇÃO DE SERVIÇO EM DESACORDO", "JUSTIFICATIVA",
         [](const E& e) { return QStringList{Q(e.detEvento.xOBS)}; }},
        {"110170", "INFORMAÇÕES DA GTV", "INFORMAÇÕES DA GTV", "INFORMAÇÕES DO GTV",
         [](const E& e) {
             // The list is tested before its first entry is read. An event without one returns no
             // lines, and the memo prints as an empty box of the least height. With several
             // entries the first one prints.
             if (e.detEvento.infGTV.Count() == 0)
                 return QStringList{};
             const auto& g = e.detEvento.infGTV[0];
             return QStringList{"Documento    : " + Q(g.nDoc), "Identificador: " + Q(g.id)};
         }},
        {"110180", "COMPROVANTE DE ENTREGA", "COMPROVANTE DE ENTREGA", "DESCRIÇÃO",
         [](const E& e) {
             const cte::TDetEvento& d = e.detEvento;
             return QStringList{"Documento: " + Q(d.nDoc), "Nome     : " + Q(d.xNome),
                                "Latitude : " + Coordenada(d.latitude),
                                "Longitude: " + Coordenada(d.longitude)};
         }},
        {"110181", "CANCELAMENTO DO COMPROVANTE DE ENTREGA", "CANCELAMENTO DO COMPROVANTE DE ENTREGA",
         "DESCRIÇÃO",
         [](const E& e) {
             return QStringList{"Protocolo do Evento de Cancelamento: " + Q(e.detEvento.nProtCE)};
         }},
        {"610111", "CANCELAMENTO PRESTAÇÃO DE SERVIÇO EM DESACORDO",
         "CANCELAMENTO PRESTAÇÃO DE SERVIÇO EM DESACORDO", "DESCRIÇÃO",
         [](const E& e) {
             return QStringList{"Protocolo do Evento de Prestação Cancelado: " + Q(e.detEvento.nProt)};
         }},
        {"110190", "INSUCESSO NA ENTREGA", "INSUCESSO NA ENTREGA", "DESCRIÇÃO",
         [](const E& e) {
             const cte::TDetEvento& d = e.detEvento;
             // The reason is the sender's own text when the code is the one for other reasons, and
             // the code's description in all other cases.
             return QStringList{"Protocolo: " + Q(d.nProt),
                                "Data/Hora: " + DataHoraDacte(d.dhTentativaEntrega),
                                "Tentativa: " + QString::number(d.nTentativa),
                                "Latitude : " + Coordenada(d.latitude),
                                "Longitude: " + Coordenada(d.longitude),
                                "Motivo   : " + (d.tpMotivo == cte::tmOutro
                                                     ? Q(d.xJustMotivo)
                                                     : Q(cte::TpMotivoToDesc(d.tpMotivo)))};
         }},
        {"110191", "CANCELAMENTO DO INSUCESSO NA ENTREGA", "CANCELAMENTO DO INSUCESSO NA ENTREGA",
         "DESCRIÇÃO",
         [](const E& e) {
             return QStringList{"Protocolo do Evento de Cancelamento: " + Q(e.detEvento.nProt)};
         }},
    };
    return t;
}

// Compares the text of the code, in the order of the table. A null result is a normal outcome: the
// event printout then uses the titles of the correction letter and leaves out the memo of
// conditions.
const TipoEventoDacte* TipoEventoDacteDe(const std::string& codigo)
{
    for (const auto& t : TiposEventoDacte())
        if (codigo == t.codigo)
            return &t;
    return nullptr;
}

QString AmbienteEvento(TpcnTipoAmbiente a)
{
    return a == taProducao ? QStringLiteral("PRODUÇÃO") : QStringLiteral("HOMOLOGAÇÃO - SEM VALOR FISCAL");
}

QString CreditoDacte(const TZEDiCTeDACTeRL& d)
{
    // The fixed text replaces the line only when both parts are empty. With one of them set, the
    // dash prints beside it all the same.
    if (d.Sistema.isEmpty() && d.Usuario.isEmpty())
        return QStringLiteral("Zefra");
    return d.Sistema + QStringLiteral(" - ") + d.Usuario;
}

// Pairs of caption and value laid down a band in rows of `porLinha`.
void CamposEmLinhas(Band& b, double y, double W, const std::vector<std::pair<QString, QString>>& campos,
                    int porLinha, const QFont& rotulo, const QFont& dado)
{
    // The width passed in may be part of the page: the document band of the event passes half of
    // it to keep the other half for the key. A last row that is not full leaves its remaining
    // places empty, without widening the boxes.
    const double w = W / porLinha;
    for (size_t i = 0; i < campos.size(); ++i) {
        const double x = double(i % porLinha) * w, yy = y + double(i / porLinha) * 24;
        b.add(im::Caixa(QRectF(x, yy, w, 24)));
        b.add(im::Texto(QRectF(x + 2, yy + 1, w - 4, 8), campos[i].first, rotulo));
        b.add(im::Texto(QRectF(x + 2, yy + 9, w - 4, 14), campos[i].second, dado));
    }
    // The division rounds the number of rows up: eight fields by three give (8 + 2) / 3 = 3 rows,
    // so from y = 14 the band needs 14 + 72 + 2 = 88. The larger value is kept, so a height set
    // earlier by the caller is not cut. The voiding reads this height to place its justification.
    b.height = std::max(b.height, y + double((campos.size() + porLinha - 1) / porLinha) * 24 + 2);
}

// Prints one event. With a CT-e it also draws the document, the emitter and the taker; with a null
// one those three bands are left out and the event stands alone. The last argument is false for a
// PDF that goes to a stream, which keeps the page's own margins instead of the printout's.
report::PreparedReport FormularioEventoCTe(TZEDiCTeDACTeRL& d, const cte::TInfEventoCollectionItem& ev,
                                           const cte::TCTe* c, bool margensDoComponente = true)
{
    const cte::TInfEvento& e = ev.InfEvento;
    // May be null, for a code outside the table, so each use of it below is guarded.
    const TipoEventoDacte* tipo = TipoEventoDacteDe(e.TipoEvento());
    report::Report r;
    r.title = QStringLiteral("Evento: ") + Nove(e.nSeqEvento);
    r.page.size = QPageSize(QPageSize::A4);
    if (margensDoComponente)
        TDFeReportFortes::AjustarMargem(r, d);
    const double W = r.page.contentPixels().width();
    const QFont titulo = im::Fonte(QStringLiteral("Arial"), 12, true),
                rotulo = im::Fonte(QStringLiteral("Arial"), 5.5),
                dado = im::Fonte(QStringLiteral("Arial"), 8, true),
                texto = im::Fonte(QStringLiteral("Courier New"), 8),
                grande = im::Fonte(QStringLiteral("Arial"), 14, true);
    const QString nomeTipo = QString::fromUtf8(tipo ? tipo->titulo : "CARTA DE CORREÇÃO ELETRÔNICA");

    // A title band, as the ones after it: the report layer prints title bands above page headers.
    Band& t = r.addBand(BandKind::Title, 0, QStringLiteral("rlb_01_Titulo"));
    t.add(
        im::Texto(QRectF(0, 0, W, 22), nomeTipo, titulo, Qt::AlignCenter, QStringLiteral("rllTituloEvento")));
    t.add(
        im::Texto(QRectF(0, 24, W, 14),
                  QStringLiteral("Não possui valor fiscal, simples representação do evento indicado abaixo."),
                  texto, Qt::AlignCenter));
    t.add(im::Texto(QRectF(0, 40, W, 14),
                    QStringLiteral("CONSULTE A AUTENTICIDADE DO EVENTO NO SITE DA SEFAZ AUTORIZADORA."),
                    texto, Qt::AlignCenter));
    t.height = 73;

    if (c) {
        Band& doc = r.addBand(BandKind::Title, 0, QStringLiteral("rlb_02_Documento"));
        doc.add(im::Texto(QRectF(0, 0, W, 14), QStringLiteral("CONHECIMENTO DE TRANSPORTE ELETRÔNICO - CT-e"),
                          dado));
        const QString chave = ChaveDoConhecimento(*c);
        // Four fields in rows of two on the left half end at 64. The bar code on the right half
        // goes from 36 to 70, which is why the height is raised to 90 afterwards.
        CamposEmLinhas(doc, 14, W * 0.5,
                       {{"MODELO", QString::number(c->ide.mod)},
                        {"SÉRIE", QString::number(c->ide.serie)},
                        {"NÚMERO", Nove(c->ide.nCT)},
                        {"DATA E HORA DE EMISSÃO", DataHoraDacte(c->ide.dhEmi)}},
                       2, rotulo, dado);
        doc.add(
            im::Texto(QRectF(W * 0.5 + 4, 14, W * 0.5 - 4, 8), QStringLiteral("Chave de acesso"), rotulo));
        doc.add(im::Texto(QRectF(W * 0.5 + 4, 22, W * 0.5 - 4, 12), FormatarChaveAcesso(chave), dado,
                          Qt::AlignCenter, QStringLiteral("rllChave")));
        doc.add(
            im::Barras(QRectF(W * 0.5 + 4, 36, W * 0.5 - 8, 34), chave, QStringLiteral("rlbCodigoBarras")));
        doc.height = std::max(doc.height, 90.0);

        // One layout for the emitter and the taker: eight fields in rows of three under a heading.
        // A missing postal code, telephone or document gives a blank box instead of a formatted
        // empty value.
        auto endereco = [&](Band& b, const char* titulo, const QString& nome, const QString& lgr,
                            const QString& bairro, int cep, const QString& mun, const QString& fone,
                            const char* rotuloDoc, const QString& documento, const QString& ie) {
            b.add(im::Texto(QRectF(0, 0, W, 14), QString::fromUtf8(titulo), dado));
            CamposEmLinhas(b, 14, W,
                           {{"NOME / RAZÃO SOCIAL", nome},
                            {"ENDEREÇO", lgr},
                            {"BAIRRO", bairro},
                            {"CEP", cep ? FormatarCEP(cep) : QString()},
                            {"MUNICÍPIO", mun},
                            {"FONE / FAX", fone.isEmpty() ? QString() : FormatarFone(fone)},
                            {QString::fromUtf8(rotuloDoc),
                             documento.isEmpty() ? QString() : FormatarCNPJouCPF(documento)},
                            {"INSCRIÇÃO ESTADUAL", ie}},
                           3, rotulo, dado);
        };
        Band& emitente = r.addBand(BandKind::Title, 0, QStringLiteral("rlb_03_Emitente"));
        const cte::TEnderEmit& en = c->Emit.enderEmit;
        endereco(emitente, "EMITENTE", Q(c->Emit.xNome), Q(en.xLgr) + ", " + Q(en.nro), Q(en.xBairro), en.CEP,
                 Q(en.xMun) + " - " + Q(en.UF), Q(en.fone), "CNPJ", Q(c->Emit.CNPJCPF), Q(c->Emit.IE));
        // The service taker: the other taker when named, else the party its code points at.
        const cte::TEndereco* te = nullptr;
        QString nome, docT, ie, fone;
        // The model tells where the taker is: model 57 names it in its own group or points at a
        // party by code, and model 67 has it in the document's root. For another model, or a code
        // that matches no party, te stays null and the texts stay empty.
        if (c->ide.mod == 57) {
            if (!c->ide.toma4.xNome.empty()) {
                const auto& o = c->ide.toma4;
                te = &o.enderToma, nome = Q(o.xNome), docT = Q(o.CNPJCPF), ie = Q(o.IE), fone = Q(o.fone);
            } else {
                switch (c->ide.toma03.toma) {
                case cte::tmRemetente:
                    te = &c->rem.enderReme, nome = Q(c->rem.xNome), docT = Q(c->rem.CNPJCPF),
                    ie = Q(c->rem.IE), fone = Q(c->rem.fone);
                    break;
                case cte::tmExpedidor:
                    te = &c->exped.enderExped, nome = Q(c->exped.xNome), docT = Q(c->exped.CNPJCPF),
                    ie = Q(c->exped.IE), fone = Q(c->exped.fone);
                    break;
                case cte::tmRecebedor:
                    te = &c->receb.enderReceb, nome = Q(c->receb.xNome), docT = Q(c->receb.CNPJCPF),
                    ie = Q(c->receb.IE), fone = Q(c->receb.fone);
                    break;
                case cte::tmDestinatario:
                    te = &c->dest.enderDest, nome = Q(c->dest.xNome), docT = Q(c->dest.CNPJCPF),
                    ie = Q(c->dest.IE), fone = Q(c->dest.fone);
                    break;
                default:
                    break;
                }
            }
        } else if (c->ide.mod == 67) {
            te = &c->toma.enderToma, nome = Q(c->toma.xNome), docT = Q(c->toma.CNPJCPF), ie = Q(c->toma.IE),
            fone = Q(c->toma.fone);
        }
        static const cte::TEndereco vazio;
        // The empty address takes the place of a null one, so the taker's band is drawn with blank
        // fields and the lines below need no test for null.
        const cte::TEndereco& et = te ? *te : vazio;
        Band& toma = r.addBand(BandKind::Title, 0, QStringLiteral("rlb_04_Tomador"));
        // The shop's watermark lies behind the taker, as on the DACTE: only a file that exists and reads.
        QImage marcaDagua;
        if (!d.MarcadAgua.isEmpty() && QFile::exists(d.MarcadAgua) && marcaDagua.load(d.MarcadAgua))
            toma.add(
                im::Imagem(QRectF(W * 0.25, 0, W * 0.5, 110), marcaDagua, QStringLiteral("rliMarcaDagua")));
        // Unlike the emitter's, these separators print only when the number or the state is there,
        // so a blank taker does not show a lone comma or dash.
        endereco(toma, "TOMADOR DO SERVIÇO", nome,
                 Q(et.xLgr) + (et.nro.empty() ? QString() : ", " + Q(et.nro)), Q(et.xBairro), et.CEP,
                 Q(et.xMun) + (et.UF.empty() ? QString() : " - " + Q(et.UF)), fone, "CNPJ / CPF", docT, ie);
    }

    Band& b = r.addBand(BandKind::Title, 0, QStringLiteral("rlb_05_Evento"));
    b.add(im::Texto(QRectF(0, 0, W, 14),
                    QString::fromUtf8(tipo ? tipo->tituloEvento : "CARTA DE CORREÇÃO ELETRÔNICA"), dado,
                    Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("rllEvento")));
    const cte::TRetInfEvento& ret = ev.RetInfEvento;
    // The first six fields come from the event as it was sent, and the status and the protocol
    // from the authority's reply. A reply without a valid time prints the protocol number alone.
    CamposEmLinhas(
        b, 14, W,
        {{"ORGÃO", QString::number(e.cOrgao())},
         {"AMBIENTE", AmbienteEvento(e.tpAmb)},
         {"DATA E HORA DE EMISSÃO DO EVENTO", DataHoraDacte(e.dhEvento)},
         {"EVENTO", Q(e.TipoEvento())},
         {"DESCRIÇÃO DO EVENTO", Q(e.DescEvento())},
         {"SEQUÊNCIA DO EVENTO", QString::number(e.nSeqEvento)},
         {"STATUS", QString::number(ret.cStat) + " - " + Q(ret.xMotivo)},
         {"N° PROTOCOLO",
          Q(ret.nProt) + " " +
              (ret.dhRegEvento.isValid() ? ret.dhRegEvento.toString(QStringLiteral("dd/MM/yyyy hh:mm:ss"))
                                         : QString())}},
        3, rotulo, dado);

    const bool homologacao = e.tpAmb == taHomologacao;
    // Two independent parts share this band: the notice of the test environment and the memo of
    // the kind. It is left out when neither applies, that is for an unknown kind in production.
    if (tipo || homologacao) {
        Band& cond = r.addBand(BandKind::Title, 0, QStringLiteral("rlb_06_Condicoes"));
        double y = 0;
        if (homologacao) {
            cond.add(im::Texto(QRectF(0, 0, W, 24),
                               QStringLiteral("AMBIENTE DE HOMOLOGAÇÃO - SEM VALOR FISCAL"), grande,
                               Qt::AlignCenter, QStringLiteral("rllHomologacao")));
            // The notice pushes the memo down by 26. With a memo 20 high, the band then ends at 26
            // + 20 + 20 = 66; in production the same memo gives 40.
            y = 26;
        }
        if (tipo) {
            cond.add(im::Texto(QRectF(0, y, W, 12), QString::fromUtf8(tipo->cabecalho), dado));
            const QString memo = tipo->linhas(e).join('\n');
            const double h = std::max(20.0, im::AlturaTexto(memo, texto, W - 8));
            cond.add(im::Caixa(QRectF(0, y + 12, W, h + 6)));
            cond.add(im::Memo(QRectF(4, y + 15, W - 8, h), memo, texto, false, Qt::AlignLeft | Qt::AlignTop,
                              QStringLiteral("rllCondicoes")));
            y += h + 20;
        }
        cond.height = std::max(y, 20.0);
    }

    // The table of corrections belongs to the correction letter alone, so the test is on the
    // event's code. An unknown kind, which borrows that letter's title, does not get it.
    if (e.TipoEvento() == "110110") {
        Band& cc = r.addBand(BandKind::Title, 0, QStringLiteral("rlb_07_Correcao"));
        cc.add(im::Texto(QRectF(0, 0, W, 14), QStringLiteral("CORREÇÃO"), dado));
        const double larguras[] = {0.1, 0.25, 0.25, 0.4};
        const QStringList titulos{"ITEM", "GRUPO", "CAMPO", "VALOR"};
        QStringList colunas[4];
        // Each correction adds one line to each of the four columns, so the same line across them
        // is one correction. The widths in larguras and the titles follow the same order.
        for (const auto& i : e.detEvento.infCorrecao) {
            colunas[0] << QString::number(i.nroItemAlterado);
            colunas[1] << Q(i.grupoAlterado);
            colunas[2] << Q(i.campoAlterado);
            colunas[3] << Q(i.valorAlterado);
        }
        double x = 0, altura = 20;
        // The tallest column sets the height of all four, measured at the width each text really
        // has, less its margins.
        for (int k = 0; k < 4; ++k)
            altura = std::max(altura, im::AlturaTexto(colunas[k].join('\n'), texto, W * larguras[k] - 4));
        for (int k = 0; k < 4; ++k) {
            const double w = W * larguras[k];
            cc.add(im::Texto(QRectF(x, 14, w, 12), titulos[k], rotulo));
            cc.add(im::Memo(QRectF(x + 2, 26, w - 4, altura), colunas[k].join('\n'), texto, false,
                            Qt::AlignLeft | Qt::AlignTop, QStringLiteral("rlmCorrecao") + titulos[k]));
            x += w;
        }
        cc.height = 30 + altura;
    }

    // The foot of each sheet. The time is that of the printing, not of the event, so two prints of
    // one event differ here.
    Band& s = r.addBand(BandKind::PageFooter, 0, QStringLiteral("rlb_10_Sistema"));
    s.add(im::Texto(QRectF(0, 0, W / 2, 12),
                    QStringLiteral("DATA E HORA DA IMPRESSÃO: ") +
                        QDateTime::currentDateTime().toString(QStringLiteral("dd/MM/yyyy hh:mm:ss")),
                    rotulo));
    // The event's credit line is always the owner's system and user; only the voiding keeps a
    // design text when both are empty.
    s.add(im::Texto(QRectF(W / 2, 0, W / 2, 12), d.Sistema + QStringLiteral(" - ") + d.Usuario, rotulo,
                    Qt::AlignRight | Qt::AlignVCenter, QStringLiteral("rllSistema")));
    s.height = 19;
    return report::Prepare(r);
}

// Prints the voiding of a range of numbers. Apart from the environment, which is that of the
// request, the fields are those of the authority's reply: state, year, model, series, range,
// status, protocol and justification. A record without a reply therefore prints with nearly empty
// fields.
report::PreparedReport FormularioInutilizacaoCTe(TZEDiCTeDACTeRL& d, const cte::TinutCTe& inut)
{
    report::Report r;
    r.title = QStringLiteral("Inutilização");
    r.page.size = QPageSize(QPageSize::A4);
    TDFeReportFortes::AjustarMargem(r, d);
    const double W = r.page.contentPixels().width();
    const QFont titulo = im::Fonte(QStringLiteral("Arial"), 12, true),
                rotulo = im::Fonte(QStringLiteral("Arial"), 5.5),
                dado = im::Fonte(QStringLiteral("Arial"), 8, true),
                texto = im::Fonte(QStringLiteral("Courier New"), 8);
    Band& t = r.addBand(BandKind::Title, 0, QStringLiteral("rlb_01_Titulo"));
    t.add(im::Texto(QRectF(0, 0, W, 20), QStringLiteral("INUTILIZAÇÃO DE NUMERAÇÃO DO CT-E"), titulo,
                    Qt::AlignCenter));
    t.add(im::Texto(QRectF(0, 22, W, 14),
                    QStringLiteral("Não possui valor fiscal, simples representação do fato indicado abaixo."),
                    texto, Qt::AlignCenter));
    t.add(im::Texto(QRectF(0, 38, W, 14),
                    QStringLiteral("CONSULTE A AUTENTICIDADE NO SITE DA SEFAZ AUTORIZADORA."), texto,
                    Qt::AlignCenter));
    t.height = 61;
    const cte::TRetInutCTe& ret = inut.RetInutCTe;
    Band& b = r.addBand(BandKind::Title, 0, QStringLiteral("rlb_03_Inutilizacao"));
    b.add(im::Texto(QRectF(0, 0, W, 14), QStringLiteral("INUTILIZAÇÃO DE NUMERAÇÃO"), dado));
    CamposEmLinhas(
        b, 14, W,
        {{"ORGÃO", QString::number(ret.cUF)},
         {"AMBIENTE", AmbienteEvento(inut.tpAmb)},
         {"ANO", QString::number(ret.ano)},
         {"MODELO", QString::number(ret.modelo)},
         {"SÉRIE", QString::number(ret.serie)},
         {"NÚMERAÇÃO INUTILIZADA", QString::number(ret.nCTIni) + " a " + QString::number(ret.nCTFin)},
         {"STATUS", QString::number(ret.cStat) + " - " + ret.xMotivo},
         {"Nº PROTOCOLO",
          ret.nProt + " " +
              (ret.dhRecbto.isValid() ? ret.dhRecbto.toString(QStringLiteral("dd/MM/yyyy hh:mm:ss"))
                                      : QString())}},
        3, rotulo, dado);
    // The height CamposEmLinhas has just set is where the fields end, so that call has to come
    // first. Eight fields from 14 give 88, so the justification starts at 90 and the band ends at
    // 142.
    const double y = b.height + 2;
    b.add(im::Texto(QRectF(0, y, W, 10), QStringLiteral("JUSTIFICATIVA"), rotulo));
    b.add(im::Memo(QRectF(0, y + 10, W, 40), ret.xJust, texto, false, Qt::AlignLeft | Qt::AlignTop,
                   QStringLiteral("rlmJustificativa")));
    b.height = y + 52;
    Band& f = r.addBand(BandKind::PageFooter, 0, QStringLiteral("rlb_07_Rodape"));
    f.add(im::Texto(QRectF(0, 0, W / 2, 12),
                    QStringLiteral("DATA E HORA DA IMPRESSÃO: ") +
                        QDateTime::currentDateTime().toString(QStringLiteral("dd/MM/yyyy hh:mm:ss")),
                    rotulo));
    f.add(im::Texto(QRectF(W / 2, 0, W / 2, 12), CreditoDacte(d), rotulo, Qt::AlignRight | Qt::AlignVCenter,
                    QStringLiteral("rllSistema")));
    f.height = 32;
    return report::Prepare(r);
}

// The PDF's information of an event or a voiding: its kind's title and the document's number.
report::PdfInfo InfoImpressoCTe(const QString& titulo, const cte::TCTe* c)
{
    report::PdfInfo info;
    info.creator = QString::fromLatin1(kCriadorPDFNFe);
    // Without a document there is no number to name, so the file states just the program that made
    // it.
    if (!c)
        return info;
    const QString numero = Nove(c->ide.nCT);
    // The title gets the number in its nine-digit form, for example 000.001.234 after the given
    // text. The keywords add the date of issue and the recipient's name and CNPJ.
    info.title = titulo + numero;
    info.keywords = QStringLiteral("Número:") + numero + QStringLiteral("; Data de emissão: ") +
                    QString::fromStdString(c->ide.dhEmi.dataBr()) + QStringLiteral("; Destinatário: ") +
                    Q(c->dest.xNome) + QStringLiteral("; CNPJ: ") + Q(c->dest.CNPJCPF);
    return info;
}

// Stops with a clear error when no component is set, in place of a null dereference. The methods
// that need the list, the events or the voiding record go through here; printing a CT-e given by
// the caller does not.
TZEDiCTe& ComponenteDoDacte(const TZEDiCTeDACTeRL& d)
{
    if (!d.ZEDiCTe())
        throw EZEDiCTeException(QStringLiteral("Componente ZEDiCTe não atribuído"));
    return *d.ZEDiCTe();
}

// The list's first document of the event's key, or none.
const cte::TCTe* DocumentoDaChave(const TZEDiCTe& componente, const cte::TInfEvento& e)
{
    // Both keys are in the form ChaveDoTexto gives, so a prefix in one of the fields does not
    // matter. The pointer leads into the component's list and holds only while that document stays
    // in it.
    for (const auto& c : componente.Conhecimentos)
        if (c->NumID() == Conhecimento::ChaveDoTexto(Q(e.chCTe)))
            return &c->CTe;
    return nullptr;
}

// The document a PDF of the event carries: the one given, else the list's of its key.
const cte::TCTe* DocumentoDoEvento(const TZEDiCTe& componente, const cte::TInfEvento& e,
                                   const cte::TCTe* dado)
{
    // The document given by the caller wins without any comparison of keys. The result is null
    // when none is given and the list has none of this key.
    return dado ? dado : DocumentoDaChave(componente, e);
}

} // namespace

// Turns the base folder into the folder for the files by the component's settings. It reads the
// issuer, the model and the date from the first document of the list and so applies them to all of
// them. Without a component or a document there is nothing to go by, and the folder comes back as
// it was given.
QString TZEDiCTeDACTeRL::AjustarPathPDF(const QString& caminho) const
{
    if (!componente_ || componente_->Conhecimentos.Count() == 0)
        return caminho;
    const cte::TCTe& c = componente_->Conhecimentos.Items(0).CTe;
    TArquivosConfCTe& arquivos = componente_->Configuracoes().Arquivos();
    const dfe::DataHora& d = c.ide.dhEmi;
    // The document's emission when the files go by it, else today.
    const QDateTime data = arquivos.EmissaoPathCTe && !d.vazia()
                               ? QDateTime(QDate(d.ano, d.mes, d.dia), QTime(d.hora, d.minuto, d.segundo))
                               : QDateTime::currentDateTime();
    // The extra folder name stays empty unless the settings ask for it. Models 57 and 67 have
    // fixed names, a document whose model is not filled in takes the component's, and any other
    // model gets none.
    QString literal;
    if (arquivos.AdicionarLiteral)
        literal = c.ide.mod == 57   ? QStringLiteral("CTe")
                  : c.ide.mod == 67 ? QStringLiteral("CTeOS")
                  : c.ide.mod == 0  ? componente_->GetNomeModeloDFe()
                                    : QString();
    return arquivos.GetPath(caminho, literal, dacte::Q(c.Emit.CNPJCPF), dacte::Q(c.Emit.IE), data);
}

// Keeps the component from holding a pointer to a destroyed printout. The pointer is cleared only
// if it still leads here, because another DACTE may have taken the place meanwhile.
TZEDiCTeDACTeRL::~TZEDiCTeDACTeRL()
{
    if (componente_ && componente_->DACTE() == this)
        componente_->SetDACTE(nullptr);
}

// The counterpart of the destructor: the link is dropped on this side alone, without calling into
// a component that is being let go. A call about some other component changes nothing.
void TZEDiCTeDACTeRL::ComponenteLiberado(TZEDiCTe* componente)
{
    if (componente == componente_)
        componente_ = nullptr;
}

void TZEDiCTeDACTeRL::setZEDiCTe(TZEDiCTe* componente)
{
    // Assigning the same component again does nothing, which also ends the exchange if the
    // component answers SetDACTE by setting itself here: the pointer below is stored before that
    // call is made.
    if (componente == componente_)
        return;
    // Another DACTE the old component was given since stays its own.
    if (componente_ && componente_->DACTE() == this)
        componente_->SetDACTE(nullptr);
    componente_ = componente;
    if (componente_)
        componente_->SetDACTE(this);
}

// Without a component there are no settings to read, and the vertical bar is the mark.
QString TZEDiCTeDACTeRL::MarcaQuebraLinha() const
{
    return componente_ ? componente_->Configuracoes().WebServices().QuebradeLinha : QStringLiteral("|");
}

// The one place that decides what gets printed: the CT-e given, or else the whole list of the
// component. A given CT-e needs no component. The pointers are borrowed, so the documents must
// outlive the printing, and an empty list gives an empty result, not an error.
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
    // The documents go as one job (one preview, one print run), each numbering its own sheets.
    std::optional<report::PreparedReport> cadeia;
    // The first form starts the chain and the others are appended to it. An optional holds it
    // because there is no form to start from until a document has been laid out.
    for (const cte::TCTe* c : documentos(cte)) {
        report::PreparedReport r = FormularioDoTamanho(*this, *c);
        if (cadeia)
            cadeia->append(std::move(r));
        else
            cadeia = std::move(r);
    }
    // With no documents the chain was never started and nothing is sent to the printer.
    if (cadeia)
        ImprimirPaginas(*cadeia, *this, QStringLiteral("DACT-e "));
}

void TZEDiCTeDACTeRL::ImprimirDACTEPDF(const cte::TCTe* cte)
{
    // The path is cleared before the work starts, so if writing fails the caller does not find the
    // path of an earlier file and take it for the new one.
    setArquivoPDF({});
    // Writes one document to a file named by its key with the ending -cte.pdf, and returns the
    // path. The size setting applies here as in printing.
    auto gravar = [this](const cte::TCTe& c) {
        return GravarPDF(FormularioDoTamanho(*this, c), *this,
                         NomeArquivoPDF(ChaveDoConhecimento(c) + QStringLiteral("-cte.pdf")), InfoDacte(c));
    };
    // After a list, the property holds the path of the last file alone; the others are found in
    // NomeArqPDF of each item. A CT-e given by the caller leaves those item names untouched.
    QString ultimo;
    if (cte)
        ultimo = gravar(*cte);
    else
        // Each document of the list keeps the name of its own file.
        for (const auto& item : ComponenteDoDacte(*this).Conhecimentos)
            ultimo = item->NomeArqPDF = gravar(item->CTe);
    setArquivoPDF(ultimo);
}

void TZEDiCTeDACTeRL::ImprimirDACTEPDF(QIODevice* stream, const cte::TCTe* cte)
{
    // The check comes before any layout work. The form is then built by FormularioDacte directly,
    // so the half-sheet setting has no effect on a stream, and ArquivoPDF is not changed because
    // no file is written.
    if (!stream)
        throw EZEDiCTeException(QStringLiteral("AStream precisa estar definido"));
    for (const cte::TCTe* c : documentos(cte))
        GravarPDF(FormularioDacte(*this, *c), *stream, InfoDacte(*c));
}

void TZEDiCTeDACTeRL::ImprimirEVENTO(const cte::TCTe* cte)
{
    TZEDiCTe& componente = ComponenteDoDacte(*this);
    // With documents in the list each event goes with the one of its key (or alone), whatever CT-e
    // is given: the given one may be of another key. Only an empty list prints them with it.
    const bool pelaLista = componente.Conhecimentos.Count() > 0;
    // Each event is its own print job, unlike the documents, which ImprimirDACTE chains into one.
    // Without events nothing is printed.
    for (const auto& ev : componente.EventoCTe.Evento)
        ImprimirPaginas(
            FormularioEventoCTe(*this, ev, pelaLista ? DocumentoDaChave(componente, ev.InfEvento) : cte),
            *this, QStringLiteral("DACTe"));
}

void TZEDiCTeDACTeRL::ImprimirEVENTOPDF(const cte::TCTe* cte)
{
    setArquivoPDF({});
    TZEDiCTe& componente = ComponenteDoDacte(*this);
    // One path for each event, joined by line breaks at the end, so the property lists all the
    // files and not just the last one as for the DACTE.
    QStringList arquivos;
    // The file names the document the event is about (its number, emission, recipient), as the
    // printout's own document band does; an event without its CT-e carries no title.
    for (const auto& ev : componente.EventoCTe.Evento) {
        // Here the CT-e given by the caller comes first and the list second, the reverse of
        // ImprimirEVENTO, where a filled list is what counts. The same document serves the
        // printout and the information of the file, so they name the same CT-e.
        const cte::TCTe* documento = DocumentoDoEvento(componente, ev.InfEvento, cte);
        arquivos << GravarPDF(
            FormularioEventoCTe(*this, ev, documento), *this,
            NomeArquivoPDF(SomenteNumeros(Q(ev.InfEvento.Id)) + QStringLiteral("-procEventoCTe.pdf")),
            InfoImpressoCTe(QStringLiteral("DACTE - Conhecimento nº "), documento));
    }
    setArquivoPDF(arquivos.join(QStringLiteral("\r\n")));
}

void TZEDiCTeDACTeRL::ImprimirEVENTOPDF(QIODevice* stream, const cte::TCTe* cte)
{
    if (!stream)
        throw EZEDiCTeException(QStringLiteral("AStream precisa estar definido"));
    TZEDiCTe& componente = ComponenteDoDacte(*this);
    // The false leaves the page's own margins in place, as opposed to the file and the printer,
    // which take those of the printout.
    auto gravar = [&](const cte::TInfEventoCollectionItem& ev, const cte::TCTe* documento) {
        GravarPDF(FormularioEventoCTe(*this, ev, documento, false), *stream,
                  InfoImpressoCTe(QStringLiteral("Evento - Nota fiscal nº "), documento));
    };
    const auto& eventos = componente.EventoCTe.Evento;
    // Without events the stream is left untouched. The test also protects the last line of the
    // method, which reads the first event.
    if (eventos.Count() == 0)
        return;
    if (!cte) {
        // Without a given CT-e all events are written, each with the document its key finds in the
        // list, or alone when it finds none.
        for (const auto& ev : eventos)
            gravar(ev, DocumentoDoEvento(componente, ev.InfEvento, nullptr));
        return;
    }
    // With a given CT-e a single event is written: the first one of its key. The return after it
    // keeps later events of the same key out of the stream.
    const QString chave = ChaveDoConhecimento(*cte);
    for (const auto& ev : eventos)
        if (Conhecimento::ChaveDoTexto(Q(ev.InfEvento.chCTe)) == chave) {
            gravar(ev, cte);
            return;
        }
    // Reached when no event has the key of the given CT-e. The first event is written without a
    // document, since drawing the given one beside it would join two different keys on one page.
    gravar(eventos[0], nullptr);
}

// The parameter belongs to the common form of these methods. The printout depends on the
// component's voiding record alone.
void TZEDiCTeDACTeRL::ImprimirINUTILIZACAO(const cte::TCTe* cte)
{
    (void)cte;
    ImprimirPaginas(FormularioInutilizacaoCTe(*this, ComponenteDoDacte(*this).InutCTe), *this,
                    QStringLiteral("Inutilização"));
}

void TZEDiCTeDACTeRL::ImprimirINUTILIZACAOPDF(const cte::TCTe* cte)
{
    // The record comes from the component here too; a given CT-e adds its number, date and
    // recipient to the information of the file and changes nothing on the page.
    const cte::TinutCTe& inut = ComponenteDoDacte(*this).InutCTe;
    setArquivoPDF(GravarPDF(FormularioInutilizacaoCTe(*this, inut), *this,
                            // The record's own id names the file; the reply's only for a record without one.
                            NomeArquivoPDF(SomenteNumeros(inut.ID.isEmpty() ? inut.RetInutCTe.Id : inut.ID) +
                                           QStringLiteral("-procInutCTe.pdf")),
                            InfoImpressoCTe(QStringLiteral("Inutilização - Conhecimento nº "), cte)));
}
