// The CT-e built from its `danfecte` row and the transport detail tables: identification, parties,
// complement, authorised downloads, road modal, insurance, values, ICMS, cargo and NF-e documents.
// The screen stores coded fields as the texts of its pick lists; the tables below turn them into
// the layout's codes, and an unknown text takes the code each table names for it.

#include "core/session/globais.h"
#include "core/text/conversoes.h"
#include "fiscal/cte/component/zedi_cte.h"
#include "fiscal/cte/issuing/emissao_cte.h"
#include "fiscal/cte/model/cte.h"
#include "platform/sql/connection.h"

#include <QDateTime>
#include <QHash>
#include <initializer_list>
#include <optional>

namespace {

// QString::toStdString gives UTF-8, so the accents of names and addresses reach the model as UTF-8
// bytes.
std::string Txt(const QString& t)
{
    return t.toStdString();
}

// Texts compared exactly: the pick-list text -> code, or the fallback.
template <typename E>
E CodigoExatoCTe(const QString& texto, std::initializer_list<std::pair<const char*, E>> l, E outro)
{
    // The scan stops at the first equal text, and the comparison is case-sensitive and sees
    // accents. A caller that upper-cases its text therefore needs a table written in capitals, as
    // TipoCTe does, while a caller that passes the column as read needs the exact spelling of the
    // pick list. fromUtf8 is there because the table's literals are UTF-8: read as Latin-1,
    // "Aéreo" would match nothing and take the fallback.
    for (const auto& [t, e] : l)
        if (texto == QString::fromUtf8(t))
            return e;
    return outro;
}

// A date, time or date-time as the server writes it; empty for a blank or zero value.
dfe::DataHora DataCTe(const QString& texto)
{
    // Trimming comes before the blank-to-T replacement below, otherwise a leading space would turn
    // into a T and spoil the text. "0000-00-00 00:00:00" is caught by its first ten characters, so
    // a zero date gives an empty DataHora with or without a time.
    QString t = texto.trimmed();
    if (t.isEmpty() || t.startsWith(QLatin1String("0000-00-00")))
        return {};
    // The server puts a blank between date and time where the reader is given a T: "2024-03-05
    // 14:30:00" becomes "2024-03-05T14:30:00". A date alone or a time alone has no blank and
    // passes unchanged.
    t.replace(QLatin1Char(' '), QLatin1Char('T'));
    try {
        return dfe::DataHora::ler(t.toStdString());
    } catch (const std::exception&) {
        // A text the reader rejects counts as not informed, so one bad date column does not abort
        // the assembly of the whole document.
        return {};
    }
}

// Copies the date and time fields one by one and sets nothing else of the DataHora. An invalid
// QDateTime, which is what QDateTime::fromString returns for a text that does not fit its format,
// gives the default DataHora.
dfe::DataHora DataHoraDeQt(const QDateTime& d)
{
    dfe::DataHora r;
    if (!d.isValid())
        return r;
    r.ano = d.date().year();
    r.mes = d.date().month();
    r.dia = d.date().day();
    r.hora = d.time().hour();
    r.minuto = d.time().minute();
    r.segundo = d.time().second();
    return r;
}

// The result is narrowed to int, so this suits codes, series and document numbers. Amounts and
// quantities with decimals go through DecimalTextoCTe instead.
int InteiroCTe(const QString& texto)
{
    return int(TextoParaInteiro(texto.trimmed()));
}

// The text is upper-cased first, so "Complemento" and "COMPLEMENTO" give the same type; QString
// upper-cases accented letters too, which lets "Anulação" match its entry. Blank or unknown text
// gives tcNormal, and then Montar fills none of the reference groups that depend on the type.
cte::TtpCTe TipoCTe(const QString& texto)
{
    using namespace cte;
    return CodigoExatoCTe<TtpCTe>(texto.toUpper(),
                                  {{"NORMAL", tcNormal},
                                   {"COMPLEMENTO", tcComplemento},
                                   {"ANULAÇÃO", tcAnulacao},
                                   {"SUBSTITUTO", tcSubstituto}},
                                  tcNormal);
}

} // namespace

// Accepts both the Brazilian and the plain notation, and the comma decides between them.
// "1.234,56" has a comma, so its points are thousands marks and go, leaving "1234.56"; "1234.56"
// has none, so its point stays as the decimal mark. Without a comma "1.234" is therefore read as
// one and a fraction, not as a thousand. A text the parser refuses yields the default Decimal.
dfe::Decimal DecimalTextoCTe(const QString& texto)
{
    QString t = texto.trimmed();
    if (t.contains(QLatin1Char(','))) {
        // The points must go before the comma is turned into one. In the other order the new
        // decimal point would be removed along with the thousands marks, and "1.234,56" would
        // become 123456.
        t.remove(QLatin1Char('.'));
        t.replace(QLatin1Char(','), QLatin1Char('.'));
    }
    return dfe::Decimal::ler(t.toStdString()).value_or(dfe::Decimal());
}

// Fills c from the `danfecte` row r, querying the detail tables by the row's id_cte. Most lists
// only grow through New() and many fields are set under a condition, so c must arrive empty: what
// an earlier document left there would stay. The order matters in places: i.tpCTe is set before
// the references that branch on it, and the town cache and the customers are loaded before the
// parties that use them.
void EmissaoCTe::Montar(cte::TCTe& c, const LinhaSql& r)
{
    using namespace cte;
    // The column name is lowered before the lookup, so v("xCaracAd") asks the row for "xcaracad".
    // The calls below can keep the layout's spelling of a name, but a row keyed with capitals
    // would not be found.
    auto v = [&](const char* coluna) { return r.value(QString::fromLatin1(coluna).toLower()); };
    const QString id = v("id_cte");
    const QString idAspas = ColocarAspas(id);
    const QString tipoCTe = QStringLiteral(" and tipo='CTe'");
    // Reads the rows of a detail table that belong to this CT-e. The tipo='CTe' condition keeps
    // out rows of the same tables that carry another tipo. The text in extra is appended as it
    // stands, so it must begin with a space and hold either a further condition or an order by.
    // Without an order by the server is free to return the rows in any order.
    auto detalhe = [&](const QString& tabela, const QString& chave = QStringLiteral("id_tabela"),
                       const QString& extra = {}) {
        return LinhasSql(rede_, QStringLiteral("select * from ") + tabela + QStringLiteral(" where ") +
                                    chave + QLatin1Char('=') + idAspas + tipoCTe + extra);
    };
    // The IBGE code of a town: its state's code starts it. An unknown state finds none.
    auto sqlCidade = [](const QString& uf, const QString& cidade) {
        // The result is a scalar expression rather than a full statement, so that several towns
        // fit in one select. For SP the state code is 35 and the pattern is '35%', which tells
        // apart towns of the same name in different states. The word null takes the place of the
        // subquery for an unknown state, so the number of columns stays the same.
        const int cuf = UFtoCUF(uf);
        return cuf <= 0
                   ? QStringLiteral("null")
                   : QStringLiteral("(select cidadecodigo from cidade where cidadecodigo like ") +
                         ColocarAspas(QString::number(cuf) + QLatin1Char('%')) +
                         QStringLiteral(" and cidade=") + ColocarAspas(cidade) + QStringLiteral(" limit 1)");
    };
    // Town codes already found, keyed "UF|town" exactly as written in the row. It is seeded with
    // the start and the end of the service and then serves the parties' addresses, which often
    // repeat those towns.
    QHash<QString, int> cidades;
    auto codigoCidade = [&](const QString& uf, const QString& cidade) {
        const QString chave = uf + QLatin1Char('|') + cidade;
        auto it = cidades.constFind(chave);
        if (it != cidades.cend())
            return *it;
        const ResultSet q = rede_.query(QStringLiteral("select ") + sqlCidade(uf, cidade));
        // A town that is not found gives 0, and the 0 is cached as well, so the same missing town
        // is not asked for again. Callers get 0 and no error.
        const int codigo = q.rows.empty() ? 0 : InteiroCTe(q.rows[0][0].value_or(QString()));
        cidades.insert(chave, codigo);
        return codigo;
    };
    // The nature of the operation and the towns of the start and the end, in one round trip.
    QString natOp;
    {
        // Each part is a scalar subquery, so the select returns its row even if some of them find
        // nothing; the missing ones arrive as null and value_or turns them into an empty text.
        // Column 0 is the description, 1 the start town and 2 the end town, the order in which
        // they are read below.
        const ResultSet q = rede_.query(
            QStringLiteral("select (select descricao from natureza where codigo=") +
            ColocarAspas(v("natureza")) + QStringLiteral(" limit 1),") + sqlCidade(v("uf"), v("cidade")) +
            QLatin1Char(',') + sqlCidade(v("ufdescarregamento"), v("cidadedescarregamento")));
        if (!q.rows.empty()) {
            natOp = q.rows[0][0].value_or(QString());
            // These keys must be built exactly as codigoCidade builds them, or the lookups for
            // cMunIni and cMunFim would miss the cache and query again. If the select returned no
            // row, nothing is seeded and codigoCidade asks for each town itself.
            cidades.insert(v("uf") + QLatin1Char('|') + v("cidade"),
                           InteiroCTe(q.rows[0][1].value_or(QString())));
            cidades.insert(v("ufdescarregamento") + QLatin1Char('|') + v("cidadedescarregamento"),
                           InteiroCTe(q.rows[0][2].value_or(QString())));
        }
    }
    const TConfiguracoesCTe& conf = componente_.Configuracoes();
    const TVersaoCTe versao = conf.Geral().VersaoDF();
    // Any layout other than ve200 and ve300 is written as 4.0.
    c.infCte.versao = versao == ve200 ? 2.0 : versao == ve300 ? 3.0 : 4.0;

    // Identification.
    TIde& i = c.ide;
    i.cUF = UFtoCUF(Emitente.UfWebService.trimmed().toUpper());
    // The nature's code serves twice: as the CFOP here, and as the key by which the query above
    // found the description for natOp.
    i.CFOP = InteiroCTe(v("natureza"));
    i.natOp = Txt(natOp);
    i.forPag = fpPago;
    i.mod = 57;
    i.serie = InteiroCTe(v("serie"));
    i.nCT = InteiroCTe(v("nf"));
    i.cCT = i.nCT;
    i.dhEmi = DataCTe(v("emissao"));
    i.tpImp = Configuracao.DACTE == 0 ? tiRetrato : tiPaisagem;
    // The form of emission comes from the component's settings, while the contingency fields
    // further down depend on Configuracao.FormaEmissao. The two have to agree for tpEmis and
    // dhCont/xJust to describe the same form of emission.
    i.tpEmis = conf.Geral().FormaEmissao;
    i.tpAmb = conf.WebServices().Ambiente;
    const QString globalizado = v("tipocte").trimmed();
    // Blank and "0" mean no; any other text in the column, not just "1", marks the document as
    // globalised.
    i.indGlobalizado = globalizado.isEmpty() || globalizado == QLatin1String("0") ? tiNao : tiSim;
    i.tpCTe = TipoCTe(v("tipoemissao"));
    i.procEmi = procEmi0;
    i.verProc = Txt(VersaoSistema);
    if (!v("chv_cte_referenciada").trimmed().isEmpty())
        i.refCTE = Txt(v("chv_cte_referenciada"));
    i.cMunEnv = InteiroCTe(Emitente.CodigoCidade);
    i.xMunEnv = Txt(Emitente.Cidade);
    i.UFEnv = Txt(Emitente.Uf);
    i.modal = CodigoExatoCTe<TpcnTpModal>(v("modalidade"),
                                          {{"Rodoviário", mdRodoviario},
                                           {"Aéreo", mdAereo},
                                           {"Aquaviário", mdAquaviario},
                                           {"Ferroviário", mdFerroviario}},
                                          mdRodoviario);
    i.tpServ = CodigoExatoCTe<TtpServ>(v("tiposervico"),
                                       {{"Normal", tsNormal},
                                        {"SubContratação", tsSubcontratacao},
                                        {"Redespacho", tsRedespacho},
                                        {"Redespacho Intermediário", tsIntermediario},
                                        {"Serviço vinculado a multimodal", tsMultimodal}},
                                       tsNormal);
    i.UFIni = Txt(v("uf"));
    i.xMunIni = Txt(v("cidade"));
    i.cMunIni = codigoCidade(v("uf"), v("cidade"));
    i.UFFim = Txt(v("ufdescarregamento"));
    i.xMunFim = Txt(v("cidadedescarregamento"));
    i.cMunFim = codigoCidade(v("ufdescarregamento"), v("cidadedescarregamento"));
    // The text itself is the switch: there is no separate flag for collection by the recipient. A
    // column holding only blanks counts as empty and gives rtNao with the detail cleared.
    if (!v("detalheretirada").trimmed().isEmpty()) {
        i.retira = rtSim;
        i.xDetRetira = Txt(v("detalheretirada"));
    } else {
        i.retira = rtNao;
        i.xDetRetira.clear();
    }
    if (Configuracao.FormaEmissao != 0) {
        // MM is the month and mm the minute in Qt's format, and the case must stay. "05/03/2024
        // 14:30:00" gives 5 March 2024, 14:30:00. A text in another form leaves dhCont empty,
        // because fromString then returns an invalid date-time.
        i.dhCont = DataHoraDeQt(QDateTime::fromString(Configuracao.DataHoraContingencia.trimmed(),
                                                      QStringLiteral("dd/MM/yyyy hh:mm:ss")));
        i.xJust = Txt(Configuracao.MotivoContingencia);
    }

    // References by type of CT-e: the keys without their separators, the letters of a key under an
    // alphanumeric CNPJ kept.
    const QString referenciada = Conhecimento::ChaveDoTexto(v("chv_cte_referenciada"));
    // At most one reference group is filled, chosen by the type set above. A normal CT-e passes
    // through without touching any of them, even if the row holds a referenced key.
    if (i.tpCTe == tcSubstituto) {
        c.infCTeNorm.infCteSub.chCte = Txt(referenciada);
        // The substituted key goes in chCte in every case, and is repeated as the taker's refCte
        // unless the indicator is "2" or "9". A blank indicator therefore writes refCte too.
        const QString indicador = v("indicadortomador").trimmed();
        if (indicador != QLatin1String("2") && indicador != QLatin1String("9"))
            c.infCTeNorm.infCteSub.tomaICMS.refCte = Txt(referenciada);
    } else if (i.tpCTe == tcAnulacao) {
        c.infCteAnu.chCte = Txt(referenciada);
        c.infCteAnu.dEmi = DataCTe(v("dataemissreferenciada"));
    } else if (i.tpCTe == tcComplemento) {
        // Up to layout 3.00 the single complement group; 4.00 writes only its list of complemented
        // CT-e (the column holds one key).
        const QString complementada = Conhecimento::ChaveDoTexto(v("chv_cte_complementar"));
        if (versao == ve400) {
            // Clearing first leaves exactly one complemented CT-e in the list.
            c.infCteCompList.Clear();
            c.infCteCompList.New().chCTe = Txt(complementada);
        } else {
            c.infCteComp.chCTe = Txt(complementada);
        }
    }

    // Emitter.
    TEmit& e = c.Emit;
    e.CNPJCPF = Txt(Emitente.Cnpj);
    e.IE = Txt(Emitente.IE.trimmed());
    e.xNome = Txt(Emitente.RazaoSocial);
    e.xFant = Txt(Emitente.Fantasia);
    e.enderEmit.xLgr = Txt(Emitente.Endereco);
    e.enderEmit.nro = Txt(Emitente.Numero);
    e.enderEmit.xCpl = Txt(Emitente.Complemento);
    e.enderEmit.xBairro = Txt(Emitente.Bairro);
    e.enderEmit.cMun = InteiroCTe(Emitente.CodigoCidade);
    e.enderEmit.xMun = Txt(Emitente.Cidade);
    // The mask goes before the conversion: "01310-100" becomes "01310100". As the field holds a
    // number, the leading zero is not part of the stored value.
    e.enderEmit.CEP = InteiroCTe(SomenteNumeros(Emitente.Cep));
    e.enderEmit.UF = Txt(Emitente.Uf);
    e.enderEmit.fone = Txt(Emitente.Telefone);
    // Codes "1" and "2" are the two kinds of Simples Nacional; any other content, blank included,
    // is taken as the normal regime.
    e.CRT = Emitente.Crt == QLatin1String("1")   ? crtSimplesNacional
            : Emitente.Crt == QLatin1String("2") ? crtSimplesExcessoReceita
                                                 : crtRegimeNormal;

    // Parties: a customer by trade name; a name no customer has leaves the fields empty.
    // Every party named by the row read in one query, the country's code beside each.
    QHash<QString, LinhaSql> clientes;
    {
        // Only names that are filled in enter the list, and without any the query is skipped,
        // since "in ()" is not valid SQL. A customer who appears in several roles, say as sender
        // and taker, is listed twice but still comes back as a single row.
        QStringList nomes;
        for (const char* coluna : {"fantasiatomador", "fantasiaremetente", "fantasiaexpedidor",
                                   "fantasiarecebedor", "fantasiadestinatario"})
            if (!v(coluna).trimmed().isEmpty())
                nomes << ColocarAspas(v(coluna));
        if (!nomes.isEmpty())
            for (LinhaSql& l :
                 LinhasSql(rede_,
                           QStringLiteral(
                               "select c.fantasia,c.nome,c.cgc,c.inscricaoestadual,c.cpf,c.endereco,c.numero,"
                               "c.bairro,c.cidade,c.uf,c.cep,c.pais,c.estado,c.fonecomercial,c.referencia,"
                               "(select p.codigo from pais p where p.pais=c.pais limit 1) codigopais "
                               "from cliente c where c.fantasia in (") +
                               nomes.join(QLatin1Char(',')) + QStringLiteral(") order by c.recno")))
                // The server compares names without regard to case, as the lookup here does.
                if (!clientes.contains(l.value(QStringLiteral("fantasia")).toUpper()))
                    clientes.insert(l.value(QStringLiteral("fantasia")).toUpper(), std::move(l));
    }
    // Returns an empty row for a name that was not found, which the callers test with isEmpty.
    // Since the rows were read in recno order and the first of each name was kept, two customers
    // with one trade name resolve to the one with the lower recno.
    auto cliente = [&](const QString& fantasia) { return clientes.value(fantasia.toUpper()); };
    // A party's alphanumeric CNPJ keeps its letters.
    auto documento = [](const LinhaSql& p) {
        // The CNPJ wins when a customer has both documents; the CPF is used only when the cgc
        // column yields nothing. The result is what `parte` measures to tell one from the other.
        const QString cnpj = CnpjSemMascara(p.value(QStringLiteral("cgc")));
        return cnpj.isEmpty() ? SomenteNumeros(p.value(QStringLiteral("cpf"))) : cnpj;
    };
    auto endereco = [&](TEndereco& d, const LinhaSql& p) {
        // An unknown customer leaves the address as it was, instead of filling it with blanks and
        // the default country code.
        if (p.isEmpty())
            return;
        d.xLgr = Txt(p.value(QStringLiteral("endereco")));
        d.nro = Txt(p.value(QStringLiteral("numero")));
        d.xCpl = Txt(p.value(QStringLiteral("referencia")));
        d.xBairro = Txt(p.value(QStringLiteral("bairro")));
        // Shares the town cache, so a party located in the start or end town, written the same
        // way, costs no further query.
        d.cMun = codigoCidade(p.value(QStringLiteral("uf")), p.value(QStringLiteral("cidade")));
        d.xMun = Txt(p.value(QStringLiteral("cidade")));
        d.CEP = InteiroCTe(SomenteNumeros(p.value(QStringLiteral("cep"))));
        d.UF = Txt(p.value(QStringLiteral("uf")));
        const QString pais = p.value(QStringLiteral("codigopais"));
        // The code comes from the subquery on the country's name. A customer whose country is
        // blank or has no match there gets 1058, while xPais keeps the text of the customer's
        // record.
        d.cPais = pais.trimmed().isEmpty() ? 1058 : InteiroCTe(pais);
        d.xPais = Txt(p.value(QStringLiteral("pais")));
    };
    const Ttoma toma = CodigoExatoCTe<Ttoma>(v("tipotomador"),
                                             {{"Remetente", tmRemetente},
                                              {"Expedidor", tmExpedidor},
                                              {"Recebedor", tmRecebedor},
                                              {"Destinatário", tmDestinatario},
                                              {"Outros", tmOutros}},
                                             tmRemetente);
    // Both taker groups receive the code, whichever of them applies. The taker's own data go in
    // toma4 and only for tmOutros; for the other codes the taker is one of the parties filled
    // below.
    i.toma03.toma = toma;
    i.toma4.toma = toma;
    if (toma == tmOutros && !v("fantasiatomador").trimmed().isEmpty()) {
        const LinhaSql p = cliente(v("fantasiatomador"));
        TToma4& t = i.toma4;
        t.CNPJCPF = Txt(documento(p));
        t.IE = Txt(p.value(QStringLiteral("inscricaoestadual")));
        t.xNome = Txt(p.value(QStringLiteral("nome")));
        // The trade name comes from the row, not from the customer, so it is filled even when no
        // customer has that name and the other fields end up empty.
        t.xFant = Txt(v("fantasiatomador"));
        t.fone = Txt(p.value(QStringLiteral("fonecomercial")));
        endereco(t.enderToma, p);
    }
    // The parties are of different types that share field names, hence the auto parameters. The
    // address member is named differently in each type (enderReme, enderExped and so on), so the
    // caller passes it separately. A blank or unknown name returns before anything is written.
    auto parte = [&](const char* coluna, auto& destino, auto& enderecoDestino, bool remetente) {
        const QString fantasia = v(coluna);
        if (fantasia.trimmed().isEmpty())
            return;
        const LinhaSql p = cliente(fantasia);
        if (p.isEmpty())
            return;
        // The length tells the documents apart: a CNPJ has 14 characters, a CPF 11. A sender with
        // only a CPF therefore goes without IE, while the other parties get theirs with either
        // document.
        const QString doc = documento(p);
        destino.CNPJCPF = Txt(doc);
        // The sender's state registration goes only with a CNPJ.
        if (!remetente || doc.size() == 14)
            destino.IE = Txt(p.value(QStringLiteral("inscricaoestadual")));
        destino.xNome = Txt(p.value(QStringLiteral("nome")));
        destino.fone = Txt(p.value(QStringLiteral("fonecomercial")));
        endereco(enderecoDestino, p);
    };
    parte("fantasiaremetente", c.rem, c.rem.enderReme, true);
    // A document here shows that the sender was found and identified; without one the trade name
    // is not written alone.
    if (!c.rem.CNPJCPF.empty())
        c.rem.xFant = Txt(v("fantasiaremetente"));
    parte("fantasiaexpedidor", c.exped, c.exped.enderExped, false);
    parte("fantasiarecebedor", c.receb, c.receb.enderReceb, false);
    parte("fantasiadestinatario", c.dest, c.dest.enderDest, false);

    // Complement.
    TCompl& o = c.Compl;
    o.xCaracAd = Txt(v("xCaracAd"));
    o.xCaracSer = Txt(v("xCaracSer"));
    o.xEmi = Txt(v("operador"));
    o.fluxo.xOrig = Txt(v("xOrig"));
    o.fluxo.xDest = Txt(v("xDest"));
    o.fluxo.xRota = Txt(v("xRota"));
    // The passages and both kinds of observation, in one round trip, each in its table's order.
    const auto textos = LinhasSql(
        rede_,
        QStringLiteral("select 'P' k,xpass a,null b,recno from codpass where id_tabela=%1%2 union all "
                       "select 'C',xcampo,xtexto,recno from obscontribuinte where id_tabela=%1%2 union all "
                       "select 'F',xcampo,xtexto,recno from obsfisco where id_tabela=%1%2 order by k,recno")
            .arg(idAspas, tipoCTe));
    for (const LinhaSql& p : textos)
        if (p.value(QStringLiteral("k")) == QLatin1String("P"))
            o.fluxo.pass.New().xPass = Txt(p.value(QStringLiteral("a")));
    TEntrega& en = o.Entrega;
    const QString tipoData = v("tipodataentrega").trimmed().toUpper();
    // A blank and an unknown text both end as tdSemData. The table is in capitals because tipoData
    // was upper-cased above, accents included.
    en.TipoData = tipoData.isEmpty() ? tdSemData
                                     : CodigoExatoCTe<TtpPer>(tipoData,
                                                              {{"SEM DATA", tdSemData},
                                                               {"NA DATA", tdNaData},
                                                               {"ATÉ DATA", tdAteData},
                                                               {"APARTIR DA DATA", tdApartirData},
                                                               {"NO PERÍODO", tdNoPeriodo},
                                                               {"NÃO INFORMADO", tdNaoInformado}},
                                                              tdSemData);
    // Each kind of date fills its own group. The default branch serves tdNaData, tdAteData and
    // tdApartirData, which share one group and differ only in tpPer: "ATÉ DATA" gives tdAteData
    // with dataentregainicio as its date. Only the period reads dataentregafim.
    switch (en.TipoData) {
    case tdSemData:
        en.semData.tpPer = tdSemData;
        break;
    case tdNoPeriodo:
        en.noPeriodo.tpPer = tdNoPeriodo;
        en.noPeriodo.dIni = DataCTe(v("dataentregainicio"));
        en.noPeriodo.dFim = DataCTe(v("dataentregafim"));
        break;
    case tdNaoInformado:
        break;
    default:
        en.comData.tpPer = en.TipoData;
        en.comData.dProg = DataCTe(v("dataentregainicio"));
    }
    const QString tipoHora = v("tipohoraentrega").trimmed().toUpper();
    // Here, unlike with the date, blank and unknown part ways: a blank text is thNaoInformado,
    // which fills no group below, while an unknown one is thSemHorario, which fills semHora.
    en.TipoHora = tipoHora.isEmpty() ? thNaoInformado
                                     : CodigoExatoCTe<TtpHor>(tipoHora,
                                                              {{"SEM HORA", thSemHorario},
                                                               {"NA HORA", thNoHorario},
                                                               {"ATÉ HORA", thAteHorario},
                                                               {"APARTIR HORA", thApartirHorario},
                                                               {"NO PERÍODO", thNoIntervalo},
                                                               {"NÃO INFORMADO", thNaoInformado}},
                                                              thSemHorario);
    switch (en.TipoHora) {
    case thSemHorario:
        en.semHora.tpHor = thSemHorario;
        break;
    case thNoIntervalo:
        en.noInter.tpHor = thNoIntervalo;
        en.noInter.hIni = DataCTe(v("horaentregainicio"));
        en.noInter.hFim = DataCTe(v("horaentregafim"));
        break;
    case thNaoInformado:
        break;
    // Reached by thNoHorario, thAteHorario and thApartirHorario, which take their single time from
    // horaentregainicio.
    default:
        en.comHora.tpHor = en.TipoHora;
        en.comHora.hProg = DataCTe(v("horaentregainicio"));
    }
    o.origCalc = Txt(v("xOrig"));
    o.destCalc = Txt(v("xDest"));
    o.xObs = Txt(v("observacao"));
    for (const LinhaSql& p : textos) {
        const QString k = p.value(QStringLiteral("k"));
        if (k == QLatin1String("P"))
            continue;
        // With the passages skipped, k is either 'C' or 'F', so whatever is not the contributor's
        // goes to the tax authority's list.
        auto& item = (k == QLatin1String("C") ? o.ObsCont : o.ObsFisco).New();
        item.xCampo = Txt(p.value(QStringLiteral("a")));
        item.xTexto = Txt(p.value(QStringLiteral("b")));
    }

    // Authorised downloads: the company's accountant first, then the row's, newest first.
    {
        // The accountant of the row's company, read with the emitter.
        const QString cnpj = CnpjSemMascara(Emitente.ContadorCnpj);
        const QString cpf = SomenteNumeros(Emitente.ContadorCpf);
        // One entry at most for the accountant, with the CNPJ preferred over the CPF; with
        // neither, no empty entry is created.
        if (!cnpj.isEmpty() || !cpf.isEmpty())
            c.autXML.New().CNPJCPF = Txt(cnpj.isEmpty() ? cpf : cnpj);
        for (const LinhaSql& p : detalhe(QStringLiteral("autorizadownload"), QStringLiteral("id_tabela"),
                                         QStringLiteral(" order by recno desc")))
            c.autXML.New().CNPJCPF = Txt(CnpjSemMascara(p.value(QStringLiteral("cpf_cnpj"))));
    }

    // Road modal.
    TRodo& rodo = c.infCTeNorm.rodo;
    rodo.RNTRC = Txt(v("rntrc"));
    rodo.CIOT = Txt(v("ciot"));
    // The end of the delivery period is the forecast when there is one, otherwise its start. The
    // start acts as the gate: with it blank, dPrev stays unset even if an end is filled in.
    if (!v("dataentregainicio").trimmed().isEmpty())
        rodo.dPrev =
            DataCTe(v("dataentregafim").trimmed().isEmpty() ? v("dataentregainicio") : v("dataentregafim"));
    rodo.lota = v("lota") == QLatin1String("1") ? ltSim : ltNao;
    for (const LinhaSql& p : detalhe(QStringLiteral("ordemcoleta"))) {
        auto& occ = rodo.occ.New();
        occ.serie = Txt(p.value(QStringLiteral("serie")));
        occ.nOcc = InteiroCTe(p.value(QStringLiteral("nocc")));
        occ.dEmi = DataCTe(p.value(QStringLiteral("demi")));
        occ.emiOcc.CNPJ = Txt(p.value(QStringLiteral("cnpj")));
        occ.emiOcc.cInt = Txt(p.value(QStringLiteral("cint")));
        occ.emiOcc.IE = Txt(p.value(QStringLiteral("ie")));
        occ.emiOcc.UF = Txt(p.value(QStringLiteral("uf")));
        occ.emiOcc.fone = Txt(p.value(QStringLiteral("fone")));
    }
    for (const LinhaSql& p : detalhe(QStringLiteral("valepedagio"))) {
        auto& vale = rodo.valePed.New();
        vale.CNPJForn = Txt(CnpjSemMascara(p.value(QStringLiteral("cnpjfornecvale"))));
        vale.CNPJPg = Txt(CnpjSemMascara(p.value(QStringLiteral("cnpjresponsavelpagto"))));
        vale.nCompra = Txt(p.value(QStringLiteral("numcomprovantecompra")));
        vale.vValePed = DecimalTextoCTe(p.value(QStringLiteral("valorvale")));
    }
    // The inner join leaves out a link whose vehicle has no record in veiculofiscal. The link's
    // recno gets the alias recnoreboque so that it does not collide with the vehicle's own columns
    // brought by the asterisk.
    for (const LinhaSql& p :
         LinhasSql(rede_, QStringLiteral("select relacaoreboque.recno recnoreboque,veiculofiscal.* "
                                         "from relacaoreboque inner join veiculofiscal on "
                                         "veiculofiscal.id_veiculo=relacaoreboque.id_veiculo "
                                         "where relacaoreboque.id_tabela=") +
                              idAspas + QStringLiteral(" and relacaoreboque.tipo='CTe'"))) {
        auto& veic = rodo.veic.New();
        veic.cInt = Txt(p.value(QStringLiteral("id_veiculo")));
        veic.RENAVAM = Txt(p.value(QStringLiteral("renavam")));
        veic.placa = Txt(p.value(QStringLiteral("placa")));
        veic.tara = InteiroCTe(p.value(QStringLiteral("tarakg")));
        veic.capKG = InteiroCTe(p.value(QStringLiteral("capacidadekg")));
        veic.capM3 = InteiroCTe(p.value(QStringLiteral("capacidadem3")));
        veic.UF = Txt(p.value(QStringLiteral("uf")));
        // Ownership is derived, not stored: the vehicle is the company's own when its owner's
        // document equals the emitter's. Both sides lose their mask first, so "12.345.678/0001-95"
        // and "12345678000195" compare as equal.
        veic.tpProp = CnpjSemMascara(p.value(QStringLiteral("cpfcnpj"))) == CnpjSemMascara(Emitente.Cnpj)
                          ? tpProprio
                          : tpTerceiro;
        // Only the exact text "Reboque" makes a trailer; every other one, blank included, counts
        // as a traction vehicle.
        veic.tpVeic =
            p.value(QStringLiteral("tipoveiculo")) == QLatin1String("Reboque") ? tvReboque : tvTracao;
        veic.tpRod = CodigoExatoCTe<TpcnTpRodado>(p.value(QStringLiteral("tiporodado")),
                                                  {{"Truck", rod01},
                                                   {"Toco", rod02},
                                                   {"Cavalo mecânico", rod03},
                                                   {"VAN", rod04},
                                                   {"Utilitário", rod05},
                                                   {"Outros", rod06}},
                                                  rod00);
        veic.tpCar = CodigoExatoCTe<TpcnTpCarroceria>(p.value(QStringLiteral("tipocarroceria")),
                                                      {{"Não aplicável", car00},
                                                       {"Aberta", car01},
                                                       {"Fechada/Baú", car02},
                                                       {"Granerela", car03},
                                                       {"Porta-Contêiner", car04},
                                                       {"Sider", car05}},
                                                      car00);
        veic.prop.CNPJCPF = Txt(p.value(QStringLiteral("cpfcnpj")));
        veic.prop.RNTRC = Txt(p.value(QStringLiteral("rntrc")));
        veic.prop.xNome = Txt(p.value(QStringLiteral("proprietario")));
        veic.prop.IE = Txt(p.value(QStringLiteral("inscricaoestadual")));
        veic.prop.UF = Txt(p.value(QStringLiteral("ufveiculo")));
        veic.prop.tpProp = CodigoExatoCTe<TpcnTpProp>(
            p.value(QStringLiteral("tipoproprietario")),
            {{"TAC agregado", tpp0}, {"TAC independente", tpp1}, {"Outros", tpp2}}, tpp0);
    }
    // For the seals of the vehicle itself the id_undtransporte column holds the CT-e's id rather
    // than a unit's. The destinolacre condition separates them from the seals of transport and
    // cargo units, which are read further down from the same table.
    for (const LinhaSql& p : detalhe(QStringLiteral("lacres"), QStringLiteral("id_undtransporte"),
                                     QStringLiteral(" and destinolacre='Cabeçalho'")))
        rodo.lacRodo.New().nLacre = Txt(p.value(QStringLiteral("numerolacre")));
    for (const LinhaSql& p : detalhe(QStringLiteral("condutores"))) {
        auto& moto = rodo.moto.New();
        moto.xNome = Txt(p.value(QStringLiteral("nome")));
        moto.CPF = Txt(p.value(QStringLiteral("cpf")));
    }

    // Insurance, newest first.
    for (const LinhaSql& p : detalhe(QStringLiteral("seguro"), QStringLiteral("id_tabela"),
                                     QStringLiteral(" order by recno desc"))) {
        auto& seg = c.infCTeNorm.seg.New();
        seg.respSeg = CodigoExatoCTe<TrespSeg>(p.value(QStringLiteral("respseg")),
                                               {{"Remetente", rsRemetente},
                                                {"Expedidor", rsExpedidor},
                                                {"Recebedor", rsRecebedor},
                                                {"Destinatário", rsDestinatario},
                                                {"Emitente CTe", rsEmitenteCTe},
                                                {"Tomador Serviço", rsTomadorServico}},
                                               rsRemetente);
        // The cut at 30 comes before the trim, so a name cut right after a space does not end in
        // that space.
        seg.xSeg = Txt(p.value(QStringLiteral("xseg")).left(30).trimmed());
        seg.nApol = Txt(p.value(QStringLiteral("napol")));
        seg.nAver = Txt(p.value(QStringLiteral("naver")));
        seg.vCarga = DecimalTextoCTe(p.value(QStringLiteral("vcarga")));
    }

    // Service values.
    if (const dfe::Decimal total = DecimalTextoCTe(v("vtprest")); total.positivo())
        c.vPrest.vTPrest = total;
    if (const dfe::Decimal receber = DecimalTextoCTe(v("vrec")); receber.positivo())
        c.vPrest.vRec = receber;

    // ICMS: the row's situation, or the company's default for the others.
    {
        // At most one tax row is used. Without any, t is empty, cst is blank and n gives default
        // values, so the company's default chooses the group.
        const auto l = LinhasSql(rede_, QStringLiteral("select * from impostocte where id_cte=") + idAspas +
                                            QStringLiteral(" limit 1"));
        const LinhaSql t = l.empty() ? LinhaSql() : l.front();
        auto n = [&](const char* coluna) {
            return DecimalTextoCTe(t.value(QString::fromLatin1(coluna).toLower()));
        };
        const QString cst = t.value(QStringLiteral("cst")).trimmed();
        bool ok = false;
        // The ok flag is not read: codigo is used only in the branches for 00, 20 and 40/41/51,
        // where cst has already been compared with a known code.
        const TpcnCSTIcms codigo = StrToCSTICMS(ok, cst);
        // The default is an index into the list of tax items, and the first two characters of the
        // chosen item are its code.
        const QString padrao = ItensImpostoCTe.value(Configuracao.CstPadrao).left(2);
        TICMS& icms = c.imp.ICMS;
        // The order of the branches is part of the rule. Codes 00, 20, 40, 41 and 51 are settled
        // first, so the default cannot touch them. "SN" is kept out of both default tests and so
        // falls to the last branch. A blank cst with default "60" gives ICMS60, with default "90"
        // gives ICMS90, and with any other default reaches the last branch as well.
        if (cst == QLatin1String("00")) {
            icms.SituTrib = cst00;
            icms.ICMS00.CST = codigo;
            icms.ICMS00.vBC = n("vBC");
            icms.ICMS00.pICMS = n("pICMS");
            icms.ICMS00.vICMS = n("vICMS");
        } else if (cst == QLatin1String("20")) {
            icms.SituTrib = cst20;
            icms.ICMS20.CST = codigo;
            icms.ICMS20.pRedBC = n("pRedBC");
            icms.ICMS20.vBC = n("vBC");
            icms.ICMS20.pICMS = n("pICMS");
            icms.ICMS20.vICMS = n("vICMS");
        } else if (cst == QLatin1String("40") || cst == QLatin1String("41") || cst == QLatin1String("51")) {
            // Three situations share the ICMS45 group, so the code itself must be kept to tell
            // them apart; none of them carries a base, rate or value here.
            icms.SituTrib = codigo;
            icms.ICMS45.CST = codigo;
        } else if (cst == QLatin1String("60") ||
                   (cst != QLatin1String("90") && cst != QLatin1String("91") && cst != QLatin1String("SN") &&
                    padrao == QLatin1String("60"))) {
            // The situation the row's tax page chose holds; the company's default only stands for a
            // row without one of its own (the default once overrode a chosen 60, 90 or 91 and made the
            // document Simples Nacional).
            icms.SituTrib = cst60;
            // The constant is written rather than codigo, because this branch is also reached by a
            // row whose own cst is blank or another code. The same holds for ICMS90 below.
            icms.ICMS60.CST = cst60;
            icms.ICMS60.vBCSTRet = n("vBCSTRet");
            icms.ICMS60.vICMSSTRet = n("vICMSSTRet");
            icms.ICMS60.pICMSSTRet = n("pICMSSTRet");
            icms.ICMS60.vCred = n("vCred");
        } else if (cst == QLatin1String("91")) {
            // Due to the state where the service began.
            icms.SituTrib = cstICMSOutraUF;
            // 91 exists in the row only to choose this group: the CST written inside it is 90, and
            // SituTrib is what separates it from an ordinary 90.
            icms.ICMSOutraUF.CST = cst90;
            icms.ICMSOutraUF.pRedBCOutraUF = n("pRedBC");
            icms.ICMSOutraUF.vBCOutraUF = n("vBC");
            icms.ICMSOutraUF.pICMSOutraUF = n("pICMS");
            icms.ICMSOutraUF.vICMSOutraUF = n("vICMS");
        } else if (cst == QLatin1String("90") ||
                   (cst != QLatin1String("SN") && padrao == QLatin1String("90"))) {
            icms.SituTrib = cst90;
            icms.ICMS90.CST = cst90;
            icms.ICMS90.pRedBC = n("pRedBC");
            icms.ICMS90.vBC = n("vBC");
            icms.ICMS90.pICMS = n("pICMS");
            icms.ICMS90.vICMS = n("vICMS");
            icms.ICMS90.vCred = n("vCred");
        } else {
            icms.SituTrib = cstICMSSN;
            icms.ICMSSN.indSN = 1;
        }
    }

    // Cargo.
    TInfCarga& carga = c.infCTeNorm.infCarga;
    carga.vCarga = DecimalTextoCTe(v("valortotalcarga"));
    carga.proPred = Txt(v("propred"));
    carga.xOutCat = Txt(v("xoutcat"));
    for (const LinhaSql& p : detalhe(QStringLiteral("detalhecarga"), QStringLiteral("id_tabela"),
                                     QStringLiteral(" order by recno desc"))) {
        // One quantity per detail row, so the same cargo can be given in several units. The unit's
        // text is upper-cased before the comparison, which makes "kg" and "KG" equal; an unknown
        // unit takes uM3.
        auto& q = carga.infQ.New();
        q.cUnid = CodigoExatoCTe<TpcnUnidMed>(p.value(QStringLiteral("cunid")).toUpper(),
                                              {{"M3", uM3},
                                               {"KG", uKG},
                                               {"TON", uTON},
                                               {"UND", uUNIDADE},
                                               {"LITROS", uLITROS},
                                               {"MMBTU", uMMBTU}},
                                              uM3);
        q.tpMed = Txt(p.value(QStringLiteral("tpmed")));
        q.qCarga = DecimalTextoCTe(p.value(QStringLiteral("qcarga")));
    }

    // NF-e documents with their transport units, cargo units and seals: each level read once for the
    // whole CT-e (a CT-e carries up to hundreds of notes) by the keys of the level above, and grouped.
    const auto notasNFe = detalhe(QStringLiteral("notareferencia"), QStringLiteral("id_tabela"),
                                  QStringLiteral(" and substring(chave,21,2)='55' order by recno"));
    // Runs one query for all the keys of a level and splits the rows by campo. The sql must have
    // %1 where the key list goes, and its select must include campo. Within a group the rows keep
    // the query's recno order. Without keys it returns at once, since "in ()" is not valid SQL.
    auto agrupar = [&](const QString& sql, const QStringList& chaves, const QString& campo) {
        QHash<QString, std::vector<LinhaSql>> grupos;
        if (chaves.isEmpty())
            return grupos;
        QStringList aspas;
        for (const QString& k : chaves)
            aspas << ColocarAspas(k);
        for (LinhaSql& l : LinhasSql(rede_, sql.arg(aspas.join(QLatin1Char(',')))))
            grupos[l.value(campo)].push_back(std::move(l));
        return grupos;
    };
    auto chavesDe = [](const auto& linhas, const QString& campo) {
        QStringList l;
        for (const LinhaSql& x : linhas)
            l << x.value(campo);
        return l;
    };
    // Joins the groups in the hash's order, which is arbitrary. That does no harm here because the
    // result only supplies keys for the next level's "in" list.
    auto todas = [](const QHash<QString, std::vector<LinhaSql>>& g) {
        std::vector<LinhaSql> l;
        for (const auto& v : g)
            l.insert(l.end(), v.begin(), v.end());
        return l;
    };
    const QString id_ref = QStringLiteral("id_referencia"), id_und = QStringLiteral("id_undtransporte");
    // Transport and cargo units live in one table, told apart by destino, and id_referencia points
    // one level up. For example, a note with id_referencia 7 owns the 'T' unit whose id_referencia
    // is 7; if that unit's id_undtransporte is 30, its cargo units are the 'C' rows with
    // id_referencia 30, and its seals the 'Transporte' rows with id_undtransporte 30.
    const auto unidadesT = agrupar(QStringLiteral("select * from unidadetransportecarga where tipo='CTe' and "
                                                  "destino='T' and id_referencia in (%1) order by recno"),
                                   chavesDe(notasNFe, id_ref), id_ref);
    const QStringList idsT = chavesDe(todas(unidadesT), id_und);
    const auto unidadesC = agrupar(QStringLiteral("select * from unidadetransportecarga where tipo='CTe' and "
                                                  "destino='C' and id_referencia in (%1) order by recno"),
                                   idsT, id_ref);
    const QString sqlLacres =
        QStringLiteral("select id_undtransporte,numerolacre from lacres where tipo='CTe' and "
                       "destinolacre='%1' and id_undtransporte in (%2) order by recno");
    // Two replacements in turn: here %1 becomes the seal's destination and %2 becomes a literal
    // %1, which agrupar then fills with the keys. The steps from notes to seals take at most five
    // queries, however many notes there are.
    const auto lacresT =
        agrupar(sqlLacres.arg(QStringLiteral("Transporte"), QStringLiteral("%1")), idsT, id_und);
    const auto lacresC = agrupar(sqlLacres.arg(QStringLiteral("Carga"), QStringLiteral("%1")),
                                 chavesDe(todas(unidadesC), id_und), id_und);
    // Static so that `de` can return a reference to it when a key has no group. A local empty
    // vector would be gone by the time the caller's loop read it.
    static const std::vector<LinhaSql> nenhuma;
    auto de = [](const QHash<QString, std::vector<LinhaSql>>& g,
                 const QString& chave) -> const std::vector<LinhaSql>& {
        // constFind looks the key up without inserting it, and the rows are returned by reference,
        // not copied. The reference points into the hash, so the grouped hashes must stay
        // unchanged while the loops below run.
        auto it = g.constFind(chave);
        return it == g.cend() ? nenhuma : *it;
    };
    // From here on no query runs: the loops only walk the groups, note by note in recno order,
    // then transport units, then each one's seals and cargo units. A note without units still gets
    // its entry, with the key, PIN and expected date.
    for (const LinhaSql& nota : notasNFe) {
        auto& nfe = c.infCTeNorm.infDoc.infNFe.New();
        nfe.chave = Txt(nota.value(QStringLiteral("chave")));
        nfe.PIN = Txt(nota.value(QStringLiteral("pin")));
        nfe.dPrev = DataCTe(nota.value(QStringLiteral("dprev")));
        for (const LinhaSql& ut : de(unidadesT, nota.value(QStringLiteral("id_referencia")))) {
            auto& transp = nfe.infUnidTransp.New();
            // The pick list has six kinds, and any other text, blank included, becomes utp7.
            transp.tpUnidTransp = CodigoExatoCTe<TpcnUnidTransp>(ut.value(QStringLiteral("tipotransporte")),
                                                                 {{"Rodoviário tração", utp1},
                                                                  {"Rodoviário Reboque", utp2},
                                                                  {"Navio", utp3},
                                                                  {"Balsa", utp4},
                                                                  {"Aeronave", utp5},
                                                                  {"Vagão", utp6}},
                                                                 utp7);
            transp.idUnidTransp = Txt(ut.value(QStringLiteral("identificacao")));
            const QString idTransp = ut.value(QStringLiteral("id_undtransporte"));
            for (const LinhaSql& l : de(lacresT, idTransp))
                transp.lacUnidTransp.New().nLacre = Txt(l.value(QStringLiteral("numerolacre")));
            for (const LinhaSql& uc : de(unidadesC, idTransp)) {
                auto& cargaU = transp.infUnidCarga.New();
                // An unknown text becomes uca1, the container, and not uca4; "Outros" has to be
                // chosen by name.
                cargaU.tpUnidCarga = CodigoExatoCTe<TpcnUnidCarga>(
                    uc.value(QStringLiteral("tipotransporte")),
                    {{"Container", uca1}, {"ULD", uca2}, {"Pallet", uca3}, {"Outros", uca4}}, uca1);
                cargaU.idUnidCarga = Txt(uc.value(QStringLiteral("identificacao")));
                for (const LinhaSql& l : de(lacresC, uc.value(QStringLiteral("id_undtransporte"))))
                    cargaU.lacUnidCarga.New().nLacre = Txt(l.value(QStringLiteral("numerolacre")));
                cargaU.qtdRat = DecimalTextoCTe(uc.value(QStringLiteral("qtderateada")));
            }
            transp.qtdRat = DecimalTextoCTe(ut.value(QStringLiteral("qtderateada")));
        }
    }
}
