// The rejection rules of the authorities that can be decided from the note itself: every rule runs
// and each failure adds its message with the rejection code in front, so the user sees in advance
// all that the authority would refuse. The document rules come first, then those of the items,
// the totals recomputed from them and the payments.

#include "fiscal/dfe/chave_dfe.h"
#include "fiscal/dfe/texto_xml.h"
#include "fiscal/nfe/component/nota_fiscal.h"
#include "fiscal/nfe/component/zedi_nfe.h"
#include "fiscal/nfe/xml/validacoes.h"

#include <cmath>

namespace {

using nfe::Decimal;

// Passes the text on as it stands, so blanks around a state or an IE stay in it; where they must
// not count, aparar is used instead.
QString q(const std::string& s)
{
    return QString::fromStdString(s);
}

// Trims both ends, so a field holding just blanks counts as empty in the presence rules, and the
// length of an NCM is taken without them.
QString aparar(const std::string& s)
{
    return QString::fromStdString(s).trimmed();
}

// The places of a CNPJ or CPF: its digits and, for an alphanumeric CNPJ, its letters, which count
// among its fourteen places; stripped of them, such a CNPJ read as a short, invalid CPF.
QString digitosDe(const std::string& s)
{
    return DigitosCNPJ(QString::fromStdString(s).trimmed());
}

// Goes through text with ten decimal places, so products such as unit price by quantity can be
// worked out in floating point. std::stod reads by the C locale in force and throws on text that
// is not a number. Use it with difereMais; sums that must match exactly stay in Decimal.
double real(const Decimal& d)
{
    return std::stod(d.formatar(10));
}

// A difference beyond a tolerance, on the absolute difference rounded to nine places.
bool difereMais(double a, double b, double tolerancia)
{
    // The rounding keeps binary noise from turning an allowed difference into a failure: 1.01 -
    // 1.00 gives 0.010000000000000009, which is above 0.01 until it is rounded to 0.01. The test
    // is strict, so a difference equal to the tolerance passes.
    return std::round(std::fabs(a - b) * 1e9) / 1e9 > tolerancia;
}

// One run of the rules over one note. Executar sets the version and the time limit, the rule
// methods append to erros_, and item() also feeds the sums and flags that totais() reads. Nothing
// is reset between runs, so an object serves for one Executar. The component and the note are held
// by reference and must outlive it.
class Regras
{
public:
    // n_ is a shortcut to the NFe inside nota_; the outer note is kept as well because the check
    // of the key against the fields is a method of NotaFiscal.
    Regras(TZEDiNFe& componente, const NotaFiscal& nota) : c_(componente), nota_(nota), n_(nota.NFe) {}
    QString Executar();

private:
    // Messages pile up in the order the rules run, each closed by a CR LF. An empty erros_ at the
    // end is what says that the note passed.
    void falha(const QString& mensagem) { erros_ += mensagem + QStringLiteral("\r\n"); }
    // The condition states the failure, not the requirement: true adds the message. It is worked
    // out before the call, so whatever guards a value, such as isValid(), has to stand in the same
    // expression and come first. The messages carry accents and are read as UTF-8.
    void regra(bool falhou, const char* mensagem)
    {
        if (falhou)
            falha(QString::fromUtf8(mensagem));
    }
    QDateTime instante(const nfe::DataHora& d) const;
    void documento();
    void nfce();
    void nfe55();
    void baixadores();
    void itens();
    void totais();
    void pagamentos();
    void item(const nfe::TDetCollectionItem& det);
    void local(const nfe::TLocal& l, const char* m513, const char* m276, const char* m277);

    TZEDiNFe& c_;
    const NotaFiscal& nota_;
    const nfe::TNFe& n_;
    QString erros_;
    // Five minutes after the start of the run, in UTC. The date rules measure from it, so it must
    // be set before documento() is called.
    QDateTime limite_;
    // Held as a floating-point number, hence the margin of 1e-9 wherever it is compared with 3.10
    // or 4.00.
    double versao_ = 0;

    // The running values of the pass over the items.
    Decimal vTotTrib, vFrete, vSeg, vOutro, vDesc, vII, vIPI, vIPIDevol, vICMSDeson;
    // PIS and COFINS are kept apart for services and products because the note has a total for
    // each kind: ISSQNtot for the services, ICMSTot for the products.
    Decimal vPISServ, vCOFINSServ, vPISProd, vCOFINSProd;
    // These grow just for items whose indTot says they enter the note's total; the sums declared
    // above them take in the other items too.
    Decimal vBC, vICMS, vBCST, vICMSST, vFCP, vFCPST, vFCPSTRet, vICMSMonoReten, vPISST, vCOFINSST, vProd;
    // Once an item raises one of these it stays up for the rest of the run. In totais() the first
    // is handed to the calculation of the note's value, the second turns off rule 610 and the
    // third turns off rule 772.
    bool vendaVeiculo_ = false, importacao_ = false, combustivelOutraUF_ = false;
};

// Brings a date of the note to UTC, so moments written with different offsets can be compared with
// each other and with limite_. A date left blank gives an invalid QDateTime, which is why callers
// test isValid() before comparing.
QDateTime Regras::instante(const nfe::DataHora& d) const
{
    if (!d.temData())
        return {};
    // Carries the date and time as written and is handed to the offset lookup; the moment itself
    // is built at the end with the right offset.
    const QDateTime local(QDate(d.ano, d.mes, d.dia), QTime(d.hora, d.minuto, d.segundo));
    // A moment without its offset is the state's time, as the writer writes it.
    int minutos = 0;
    // An offset given by the note wins over the one worked out from the settings and the state.
    if (d.temOffset) {
        minutos = d.offsetMinutos;
    } else {
        const QString off = OffsetDoFuso(c_.Configuracoes().WebServices().TimeZoneConf, n_.Ide.cUF, local);
        // Reads the sign, the hours at position 1 and the minutes at position 4: "-03:00" gives 3
        // * 60 + 0 = 180, then -180 minutes.
        minutos = (off.mid(1, 2).toInt() * 60 + off.mid(4, 2).toInt()) *
                  (off.startsWith(QLatin1Char('-')) ? -1 : 1);
    }
    // Qt takes the offset in seconds, hence the 60. With -180 minutes, 14:00 becomes 17:00 UTC.
    return QDateTime(local.date(), local.time(), Qt::OffsetFromUTC, minutos * 60).toUTC();
}

// Runs the groups in a fixed order and returns the joined messages, empty when no rule failed. A
// failure does not stop the run, so a later group cannot count on an earlier one having passed.
QString Regras::Executar()
{
    // Must come before the groups: documento, nfe55, item and pagamentos choose or apply rules by
    // it.
    versao_ = n_.infNFe.versao;
    // The moment the authority would receive the note.
    limite_ = QDateTime::currentDateTimeUtc().addSecs(5 * 60);
    documento();
    // A note of another model goes through neither group, just through the common ones.
    if (n_.Ide.mod == 65)
        nfce();
    else if (n_.Ide.mod == 55)
        nfe55();
    baixadores();
    // Has to run before totais(), which compares the sums and reads the flags gathered here;
    // swapped, the totals would be measured against empty sums.
    itens();
    totais();
    pagamentos();
    return erros_;
}

// Shared by the pickup and delivery places, which differ in their messages alone. A place left
// blank passes: the first rule needs "EX", the second a town name, and the third both a state and
// a town code.
void Regras::local(const nfe::TLocal& l, const char* m513, const char* m276, const char* m277)
{
    regra(l.UF == "EX" && l.cMun != 9999999, m513);
    // The town name is the sign that the place was filled in; without it the code is not checked.
    regra(l.UF != "EX" && !l.xMun.empty() && !ValidarMunicipio(l.cMun), m276);
    // The first two digits of a town code are its state's code: 3550308 gives 35, which must be
    // the code of the UF. "EX" stands as 99 so that 9999999 agrees with it.
    if (!l.UF.empty() && l.cMun > 0) {
        const int codigo = l.UF == "EX" ? 99 : UFtoCUF(q(l.UF));
        regra(QString::number(l.cMun).left(2).toInt() != codigo, m277);
    }
}

// Rules common to both models: identification, dates, contingency, issuer, recipient's CNPJ,
// pickup and delivery places and carrier. Several compare the note with the component's settings,
// so the same note can pass under one configuration and fail under another.
void Regras::documento()
{
    const nfe::TIde& ide = n_.Ide;
    const auto& g = c_.Configuracoes().Geral();
    const auto& ws = c_.Configuracoes().WebServices();
    const QString tpEmis = TpEmisToStr(ide.tpEmis);
    const QDateTime emissao = instante(ide.dEmi);
    // The margin lets a version stored as 3.10 through whatever its last binary digit; 3.00 still
    // fails.
    regra(versao_ < 3.10 - 1e-9, "701-Rejeição: Versão inválida");
    // Asked of the outer note, which compares its key with its own fields; the check digit of the
    // key is a separate rule further down.
    regra(!nota_.ChaveConfereComCampos(),
          "502-Rejeição: Erro na Chave de Acesso - Campo Id não corresponde à concatenação dos campos "
          "correspondentes");
    regra(!ValidarCodigoDFe(ide.cNF, ide.nNF, 8), "897-Rejeição: Código numérico em formato inválido ");
    // Compares the issuer's state with the one set for the web services, by the two digits that
    // open the town code.
    regra(QString::number(n_.Emit.EnderEmit.cMun).left(2) != QString::number(ws.UFCodigo()),
          "226-Rejeição: Código da UF do Emitente diverge da UF autorizadora");
    // limite_ is already five minutes ahead, so an issuing clock that runs up to five minutes fast
    // passes. A blank date passes both this rule and the next.
    regra(emissao.isValid() && emissao > limite_,
          "703-Rejeição: Data-Hora de Emissão posterior ao horário de recebimento");
    // Measured from the same limit, so the note fails once it is thirty days old less five
    // minutes: issued exactly thirty days ago, it is already late.
    regra(emissao.isValid() && emissao.addDays(30) < limite_, "228-Rejeição: Data de Emissão muito atrasada");
    regra(!ValidarChave(ChaveDoId(q(n_.infNFe.Id))),
          "253-Rejeição: Digito Verificador da chave de acesso composta inválida");
    regra(!ValidarMunicipio(ide.cMunFG), "270-Rejeição: Código Município do Fato Gerador: dígito inválido");
    regra(QString::number(ide.cMunFG).left(2).toInt() != UFtoCUF(q(n_.Emit.EnderEmit.UF)),
          "271-Rejeição: Código Município do Fato Gerador: difere da UF do emitente");
    // The types tied to the SCAN and SVC contingencies. The three rules below hold the note's type
    // against the form of emission in the settings, in both directions: a contingency type under
    // normal emission, and a contingency setting with a type that does not belong to it.
    const bool tipoSVC =
        tpEmis == QStringLiteral("3") || tpEmis == QStringLiteral("6") || tpEmis == QStringLiteral("7");
    regra(tipoSVC && g.FormaEmissao == teNormal,
          "570-Rejeição: Tipo de Emissão 3, 6 ou 7 só é válido nas contingências SCAN/SVC");
    regra(g.FormaEmissao == teSCAN && tpEmis != QStringLiteral("3"),
          "571-Rejeição: Tipo de Emissão informado diferente de 3 para contingência SCAN");
    regra((g.FormaEmissao == teSVCAN || g.FormaEmissao == teSVCRS) && tpEmis != QStringLiteral("6") &&
              tpEmis != QStringLiteral("7"),
          "713-Rejeição: Tipo de Emissão diferente de 6 ou 7 para contingência da SVC acessada");
    regra(ide.tpAmb != ws.Ambiente,
          "252-Rejeição: Ambiente informado diverge do Ambiente de recebimento (Tipo do "
          "ambiente da NF-e difere do ambiente do Web Service)");
    regra((ide.procEmi == procEmi1 || ide.procEmi == procEmi2) && tpEmis != QStringLiteral("1"),
          "370-Rejeição: Nota Fiscal Avulsa com tipo de emissão inválido");
    // A pair with the next rule: type 1 must carry neither reason nor contingency date, while 2, 5
    // and 9 must give a reason. Types 3, 6 and 7 fall under neither.
    regra(tpEmis == QStringLiteral("1") && (!ide.xJust.empty() || ide.dhCont.temData()),
          "556-Justificativa de entrada em contingência não deve ser informada para tipo de emissão normal");
    regra((tpEmis == QStringLiteral("2") || tpEmis == QStringLiteral("5") || tpEmis == QStringLiteral("9")) &&
              ide.xJust.empty(),
          "557-A Justificativa de entrada em contingência deve ser informada");
    // Stays invalid when the note has no contingency date, which lets it through both rules below;
    // a date that is given gets the same window as the issue date.
    const QDateTime contingencia = instante(ide.dhCont);
    regra(contingencia.isValid() && contingencia > limite_,
          "558-Rejeição: Data de entrada em contingência posterior a data de recebimento");
    regra(contingencia.isValid() && contingencia.addDays(30) < limite_,
          "569-Rejeição: Data de entrada em contingência muito atrasada");
    const nfe::TEmit& e = n_.Emit;
    // The issuer may be a company or a person, so either document is accepted.
    regra(!CNPJouCPFValido(digitosDe(e.CNPJCPF)), "207-Rejeição: CNPJ do emitente inválido");
    regra(!ValidarMunicipio(e.EnderEmit.cMun), "272-Rejeição: Código Município do Emitente: dígito inválido");
    regra(QString::number(e.EnderEmit.cMun).left(2).toInt() != UFtoCUF(q(e.EnderEmit.UF)),
          "273-Rejeição: Código Município do Emitente: difere da UF do emitente");
    regra(aparar(e.IE).isEmpty(), "229-Rejeição: IE do emitente não informada");
    regra(!ValidarIE(q(e.IE), q(e.EnderEmit.UF)), "209-Rejeição: IE do emitente inválida ");
    const QString dest = digitosDe(n_.Dest.CNPJCPF);
    // Just a document of fourteen places is judged here. A CPF, with eleven, passes; for model 55
    // it is checked in nfe55().
    regra(dest.size() > 13 && !CNPJValido(dest), "208-Rejeição: CNPJ do destinatário inválido");
    local(n_.Retirada,
          "513-Rejeição: Código Município do Local de Retirada deve ser 9999999 para UF retirada = \"EX\"",
          "276-Rejeição: Código Município do Local de Retirada: dígito inválido",
          "277-Rejeição: Código Município do Local de Retirada: difere da UF do Local de Retirada");
    local(n_.Entrega,
          "515-Rejeição: Código Município do Local de Entrega deve ser 9999999 para UF entrega = \"EX\"",
          "278-Rejeição: Código Município do Local de Entrega: dígito inválido",
          "279-Rejeição: Código Município do Local de Entrega: difere da UF do Local de Entrega");
    const nfe::TTransporta& t = n_.Transp.transporta;
    // The number of places decides which rule applies: above thirteen it is tested as a CNPJ, up
    // to eleven as a CPF. A blank document passes both, since the carrier is optional here.
    const QString transportador = digitosDe(t.CNPJCPF);
    regra(!t.CNPJCPF.empty() && transportador.size() > 13 && !CNPJValido(transportador),
          "542-Rejeição: CNPJ do Transportador inválido");
    regra(!t.CNPJCPF.empty() && transportador.size() <= 11 && !CPFValido(transportador),
          "543-Rejeição: CPF do Transportador inválido");
    regra(!t.IE.empty() && t.UF.empty(), "559-Rejeição: UF do Transportador não informada");
    // The format of an IE depends on the state, so the UF goes along with it; the rule before
    // reports an IE that came without one.
    regra(!t.IE.empty() && !ValidarIE(q(t.IE), q(t.UF)), "544-Rejeição: IE do Transportador inválida");
}

// What a model 65 note may not carry, or must. Home delivery changes several answers: it frees the
// freight and carrier groups and in return demands a carrier and an address.
void Regras::nfce()
{
    const nfe::TIde& ide = n_.Ide;
    const QString tpEmis = TpEmisToStr(ide.tpEmis);
    const QDateTime emissao = instante(ide.dEmi);
    // Types whose notes are sent as they are issued. An offline note, type 9, is left out because
    // it reaches the authority later and would fail the rule on delay.
    const bool online = tpEmis == QStringLiteral("1") || tpEmis == QStringLiteral("3") ||
                        tpEmis == QStringLiteral("6") || tpEmis == QStringLiteral("7");
    // Ten minutes back from limite_ is five minutes before the run. At 12:00 the limit is 12:05,
    // so a note of 11:54 is late and one of 11:56 passes; together with rule 703 the window runs
    // from 11:55 to 12:05.
    regra(online && emissao.isValid() && emissao < limite_.addSecs(-10 * 60),
          "704-Rejeição: NFC-e com Data-Hora de emissão atrasada");
    regra(ide.dSaiEnt.temData(), "705-Rejeição: NFC-e com data de entrada/saída");
    regra(ide.tpNF == tnEntrada, "706-Rejeição: NFC-e para operação de entrada");
    regra(ide.idDest != nfe::doInterna, "707-NFC-e para operação interestadual ou com o exterior");
    regra(ide.tpImp != tiNFCe && ide.tpImp != tiMsgEletronica,
          "709-Rejeição: NFC-e com formato de DANFE inválido");
    regra(tpEmis == QStringLiteral("3"), "782-Rejeição: NFC-e não é autorizada pelo SCAN");
    regra(tpEmis == QStringLiteral("6") || tpEmis == QStringLiteral("7"),
          "783-Rejeição: NFC-e não é autorizada pela SVC");
    regra(ide.finNFe != nfe::fnNormal, "715-Rejeição: Rejeição: NFC-e com finalidade inválida");
    regra(ide.indFinal == nfe::cfNao, "716-Rejeição: NFC-e em operação não destinada a consumidor final");
    // Read by the rules on presence, delivery, freight and carrier below; a change to this test
    // reaches them all.
    const bool domicilio = ide.indPres == nfe::pcEntregaDomicilio;
    regra(ide.indPres != nfe::pcPresencial && !domicilio, "717-Rejeição: NFC-e em operação não presencial");
    // No state refuses home delivery today; the list keeps its place.
    static const QStringList ufsSemEntrega = {QStringLiteral("XX")};
    regra(domicilio && ufsSemEntrega.contains(q(n_.Emit.EnderEmit.UF)),
          "785-Rejeição: NFC-e com entrega a domicílio não permitida pela UF");
    regra(ide.NFref.Count() > 0, "708-Rejeição: NFC-e não pode referenciar documento fiscal");
    regra(!n_.Emit.IEST.empty(), "718-Rejeição: NFC-e não deve informar IE de Substituto Tributário");
    // The street of either address is enough, the delivery place or the recipient; the rule fails
    // when both are blank.
    regra(domicilio && n_.Entrega.xLgr.empty() && n_.Dest.EnderDest.xLgr.empty(),
          "787-Rejeição: NFC-e de entrega a domicílio sem a identificação do destinatário");
    regra(n_.Dest.indIEDest != inNaoContribuinte,
          "789-Rejeição: NFC-e para destinatário contribuinte de ICMS");
    regra(!n_.Dest.IE.empty(), "729-Rejeição: NFC-e com informação da IE do destinatário");
    regra(!n_.Dest.ISUF.empty(), "730-Rejeição: NFC-e com Inscrição Suframa");
    const nfe::TTransp& t = n_.Transp;
    regra(t.modFrete != nfe::mfSemFrete && !domicilio, "753-Rejeição: NFC-e com Frete");
    const nfe::TTransporta& tr = t.transporta;
    // Without home delivery, a single filled carrier field fails. The next rule is its
    // counterpart: with home delivery, both the document and the name are required.
    regra(!domicilio && (!tr.CNPJCPF.empty() || !tr.xNome.empty() || !tr.IE.empty() || !tr.xEnder.empty() ||
                         !tr.xMun.empty() || !tr.UF.empty()),
          "754-Rejeição: NFC-e com dados do Transportador");
    regra(domicilio && (tr.CNPJCPF.empty() || tr.xNome.empty()),
          "786-Rejeição: NFC-e de entrega a domicílio sem dados do Transportador");
    const nfe::TretTransp& ret = t.retTransp;
    // Amounts count as informed when above zero, so a group present with zero values passes.
    regra(ret.vServ.positivo() || ret.vBCRet.positivo() || ret.pICMSRet.positivo() ||
              ret.vICMSRet.positivo() || !ret.CFOP.empty() || ret.cMunFG > 0,
          "755-Rejeição: NFC-e com dados de Retenção do ICMS no Transporte");
    regra(!t.veicTransp.placa.empty() || !t.veicTransp.UF.empty() || !t.veicTransp.RNTC.empty(),
          "756-Rejeição: NFC-e com dados do veículo de Transporte");
    regra(t.reboque.Count() > 0, "757-Rejeição: NFC-e com dados de Reboque do veículo de Transporte");
    regra(!t.vagao.empty(), "758-Rejeição: NFC-e com dados do Vagão de Transporte");
    regra(!t.balsa.empty(), "759-Rejeição: NFC-e com dados da Balsa de Transporte");
    const nfe::TCobr& cobr = n_.Cobr;
    // One filled field of the invoice or one installment is enough to fail.
    regra(!cobr.fat.nFat.empty() || cobr.fat.vOrig.positivo() || cobr.fat.vDesc.positivo() ||
              cobr.fat.vLiq.positivo() || cobr.dup.Count() > 0,
          "760-Rejeição: NFC-e com dados de cobrança (Fatura, Duplicata)");
    // Holds for whatever version the NFC-e has; for model 55 the same code depends on the layout,
    // in nfe55().
    regra(n_.pag.Count() == 0, "769-Rejeição: NFC-e deve possuir o grupo de Formas de Pagamento");
    // Trimmed first, so a field with just blanks does not count as purchase data.
    regra(!aparar(n_.compra.xNEmp).isEmpty() || !aparar(n_.compra.xPed).isEmpty() ||
              !aparar(n_.compra.xCont).isEmpty(),
          "762-Rejeição: NFC-e com dados de compras (Empenho, Pedido, Contrato)");
    regra(!n_.cana.safra.empty() || !n_.cana.ref.empty() || n_.cana.forDia.Count() > 0 ||
              n_.cana.deduc.Count() > 0,
          "763-Rejeição: NFC-e com dados de aquisição de Cana");
}

// Rules for model 55. Two early returns split them: what stands after the first applies from
// layout 4.00 on, and what stands after the second applies to normal and complementary notes. A
// new rule has to be placed above or below them accordingly.
void Regras::nfe55()
{
    const nfe::TIde& ide = n_.Ide;
    const QString tpEmis = TpEmisToStr(ide.tpEmis);
    const QDateTime saida = instante(ide.dSaiEnt);
    const QDateTime emissao = instante(ide.dEmi);
    // The exit or entry date may lie up to thirty days either side of limite_; a note without it
    // passes this rule and the two after it.
    regra(saida.isValid() && saida > limite_.addDays(30),
          "504-Rejeição: Data de Entrada/Saída posterior ao permitido");
    regra(saida.isValid() && saida.addDays(30) < limite_,
          "505-Rejeição: Data de Entrada/Saída anterior ao permitido");
    // Both moments are in UTC by now, so an exit written as 10:00 at -04:00 is 14:00 UTC and
    // counts as later than an issue at 10:30 at -03:00, which is 13:30 UTC.
    regra(saida.isValid() && emissao.isValid() && saida < emissao,
          "506-Rejeição: Data de Saída menor que a Data de Emissão");
    // The mirror of rule 709: these two print formats belong to the NFC-e.
    regra(ide.tpImp == tiNFCe || ide.tpImp == tiMsgEletronica,
          "710-Rejeição: NF-e com formato de DANFE inválido");
    regra(tpEmis == QStringLiteral("9"), "711-Rejeição: NF-e com contingência off-line");
    const int refs = int(ide.NFref.Count());
    const bool complementar = ide.finNFe == nfe::fnComplementar;
    // A complementary note takes exactly one reference; none and more than one are reported under
    // separate codes.
    regra(complementar && refs == 0, "254-Rejeição: NF-e complementar não possui NF referenciada");
    regra(complementar && refs > 1, "255-Rejeição: NF-e complementar possui mais de uma NF referenciada");
    // The single reference is now known to exist, so reading entry 0 is within bounds.
    if (complementar && refs == 1) {
        const nfe::TNFrefCollectionItem& r = ide.NFref[0];
        const std::string& emitente = n_.Emit.CNPJCPF;
        // Compared as text, exactly as written in both places. A reference that fills neither CNPJ
        // field passes, as there is nothing to compare.
        regra((!r.RefNF.CNPJ.empty() && r.RefNF.CNPJ != emitente) ||
                  (!r.RefNFP.CNPJCPF.empty() && r.RefNFP.CNPJCPF != emitente),
              "269-Rejeição: CNPJ Emitente da NF Complementar difere do CNPJ da NF Referenciada");
        const int ufEmit = UFtoCUF(q(n_.Emit.EnderEmit.UF));
        // A number above zero shows which kind of reference was filled; the state of the other
        // kind is left alone.
        regra((r.RefNF.nNF > 0 && r.RefNF.cUF != ufEmit) || (r.RefNFP.nNF > 0 && r.RefNFP.cUF != ufEmit),
              "678-Rejeição: NF referenciada com UF diferente da NF-e complementar");
    }
    regra(ide.finNFe == nfe::fnDevolucao && refs == 0,
          "321-Rejeição: NF-e devolução não possui NF referenciada");
    regra(ide.indPres == nfe::pcEntregaDomicilio,
          "794-Rejeição: NF-e com indicativo de NFC-e com entrega a domicílio");
    const nfe::TDest& d = n_.Dest;
    const QString dest = digitosDe(d.CNPJCPF);
    // Takes up to eleven places as a CPF and lets a blank document through; rule 208 in
    // documento() covers the CNPJ.
    regra(!dest.isEmpty() && dest.size() <= 11 && !CPFValido(dest),
          "237-Rejeição: CPF do destinatário inválido");
    regra(ide.idDest == nfe::doInterestadual && d.CNPJCPF.empty(),
          "721-Rejeição: Operação interestadual deve informar CNPJ ou CPF");
    regra(ide.idDest == nfe::doInterna && !d.idEstrangeiro.empty() && ide.indFinal != nfe::cfConsumidorFinal,
          "723-Rejeição: Operação interna com idEstrangeiro informado deve ser para consumidor final");
    regra(d.xNome.empty(), "724-Rejeição: NF-e sem o nome do destinatário");
    regra(d.EnderDest.xLgr.empty(), "726-Rejeição: NF-e sem a informação de endereço do destinatário");
    // For the recipient the exterior's rule is the one of its message: "EX" takes 9999999.
    regra(
        d.EnderDest.UF == "EX" && d.EnderDest.cMun != 9999999,
        "509-Rejeição: Informado código de município diferente de \"9999999\" para operação com o exterior");
    // This rule and the two after it tie the destination flag to the recipient's state: abroad
    // needs "EX", interstate refuses it, and internal needs the issuer's state.
    regra(ide.idDest == nfe::doExterior && d.EnderDest.UF != "EX",
          "727-Rejeição: Operação com Exterior e UF diferente de EX");
    regra(ide.idDest == nfe::doInterestadual && d.EnderDest.UF == "EX",
          "771-Rejeição: Operação Interestadual e UF de destino com EX");
    // A sale made in person is exempt, since a buyer from another state can be served at the
    // counter.
    regra(ide.idDest == nfe::doInterna && d.EnderDest.UF != n_.Emit.EnderEmit.UF &&
              ide.indPres != nfe::pcPresencial,
          "773-Rejeição: Operação Interna e UF de destino difere da UF do emitente - não presencial");
    regra(ide.idDest == nfe::doExterior && d.indIEDest != inNaoContribuinte,
          "790-Rejeição: Operação com Exterior para destinatário Contribuinte de ICMS");
    // Splits the payment rules by layout: from 4.00 the group is required, before it the group is
    // refused.
    const bool v4 = versao_ >= 4.0 - 1e-9;
    regra(v4 && n_.pag.Count() == 0, "769-Rejeição: NF-e deve possuir o grupo de Formas de Pagamento");
    regra(!v4 && n_.pag.Count() > 0, "768-Rejeição: NF-e não deve possuir o grupo de Formas de Pagamento");
    if (!v4)
        return;
    regra(ide.indPres == nfe::pcPresencialForaEstabelecimento && refs == 0,
          "864-Rejeição: NF-e com indicativo de Operação presencial, fora do estabelecimento e não informada "
          "NF "
          "referenciada");
    const nfe::TveicTransp& v = n_.Transp.veicTransp;
    regra(ide.idDest == nfe::doInterestadual &&
              (!v.placa.empty() || !v.UF.empty() || !v.RNTC.empty() || n_.Transp.reboque.Count() > 0),
          "868-Rejeição: Grupos Veiculo Transporte e Reboque não devem ser informados");
    // Notes with another purpose, such as a return or an adjustment, leave here and skip the
    // invoice and installment rules.
    if (ide.finNFe != nfe::fnNormal && ide.finNFe != nfe::fnComplementar)
        return;
    const nfe::TFat& fat = n_.Cobr.fat;
    // Exact decimals, with no tolerance: an original value of 100.00 with a discount of 10.00
    // needs a net value of 90.00. With all three at zero both rules pass.
    regra(fat.vDesc > fat.vOrig,
          "895-Rejeição: Valor do Desconto da Fatura maior que Valor Original da Fatura");
    regra(fat.vLiq != fat.vOrig - fat.vDesc,
          "902-Rejeição: Valor Liquido da Fatura difere do Valor Original menos o Valor do Desconto");
    // The calendar day alone, without time or offset, so an installment due on the day of issue is
    // accepted.
    const QDate diaEmissao(ide.dEmi.ano, ide.dEmi.mes, ide.dEmi.dia);
    // Starts at the issue date, so the first installment has something to be compared with; one
    // due before that day gets both messages below.
    QDate anterior = diaEmissao;
    Decimal somaParcelas;
    for (const auto& dup : n_.Cobr.dup) {
        const QDate vencimento(dup.dVenc.ano, dup.dVenc.mes, dup.dVenc.dia);
        regra(dup.nDup.empty(), "857-Rejeição: Número da parcela inválido ou não informado");
        regra(!vencimento.isValid() || vencimento < diaEmissao,
              "894-Rejeição: Data de vencimento da parcela não informada ou menor que Data de Emissão");
        regra(
            !vencimento.isValid() || vencimento < anterior,
            "867-Rejeição: Data de vencimento da parcela não informada ou menor que a Data de vencimento da "
            "parcela anterior");
        // Moved on even after a failure, so each installment is measured against its immediate
        // neighbour. Two on the same day pass, since the test is for an earlier date.
        anterior = vencimento;
        somaParcelas += dup.vDup;
    }
    // Installments are optional, so the sum is tested when there is at least one. With a net value
    // of 90.00, three of 30.00 pass and three of 29.99, which make 89.97, fail.
    if (n_.Cobr.dup.Count() > 0)
        regra((fat.vLiq.positivo() && fat.vLiq > somaParcelas) || somaParcelas < fat.vOrig - fat.vDesc,
              "851-Rejeição: Soma do valor das parcelas difere do Valor Líquido da Fatura");
}

// Here the length alone picks the test: up to eleven places the document is judged as a CPF, above
// that as a CNPJ. The message does not say which entry failed, and each bad entry adds its own.
void Regras::baixadores()
{
    for (const auto& a : n_.autXML) {
        const QString d = digitosDe(a.CNPJCPF);
        regra(d.size() <= 11 && !CPFValido(d), "325-Rejeição: CPF autorizado para download inválido");
        regra(d.size() > 11 && !CNPJValido(d), "323-Rejeição: CNPJ autorizado para download inválido");
    }
}

void Regras::itens()
{
    for (const auto& det : n_.Det)
        item(det);
}

// Does two jobs: checks the item, then adds it to the running sums at the end. A return placed
// before the sums would drop the item from them and make the total rules fail for a reason that is
// not in the note.
void Regras::item(const nfe::TDetCollectionItem& det)
{
    const nfe::TProd& p = det.Prod;
    const nfe::TImposto& imp = det.Imposto;
    // Closes the item's messages with its number, so the user can tell which one failed.
    const QString fim = QStringLiteral(" [nItem: ") + QString::number(p.nItem) + QLatin1Char(']');
    const auto regraItem = [&](bool falhou, const char* mensagem) {
        if (falhou)
            falha(QString::fromUtf8(mensagem) + fim);
    };
    // An NCM of "00" or a service code marks the item as a service. That waives the full NCM,
    // sends its PIS and COFINS to the service sums and, outside adjustment notes, keeps its value
    // out of vProd.
    const bool servico = aparar(p.NCM) == QStringLiteral("00") || !aparar(imp.ISSQN.cListServ).isEmpty();
    const QString cst = CSTICMSToStr(imp.ICMS.CST);
    // Digits alone, so "5.102" and "5102" meet the CFOP lists the same way.
    const QString cfop = SomenteNumeros(q(p.CFOP));
    const nfe::TfinNFe finNFe = n_.Ide.finNFe;

    regraItem(!servico && aparar(p.NCM).size() < 8, "777-Rejeição: Obrigatória a informação do NCM completo");
    if (n_.Ide.mod == 65) {
        const TpcnCSOSNIcms csosn = imp.ICMS.CSOSN;
        regraItem(csosn == csosn101 || csosn == csosn201 || csosn == csosn202 || csosn == csosn203,
                  "383-Rejeição: NFC-e Item com CSOSN indevido");
        regraItem((cst == QStringLiteral("10") || cst == QStringLiteral("30") ||
                   cst == QStringLiteral("50") || cst == QStringLiteral("51") || cst == QStringLiteral("70")),
                  "766-Rejeição: NFC-e Item com CST indevido");
        // A search on the text: an empty CFOP is not found, a part of a listed one is.
        static const QString permitidos =
            QStringLiteral("XXXX,5101,5102,5103,5104,5115,5405,5656,5667,5933,5949");
        regraItem(cfop.isEmpty() || !permitidos.contains(cfop), "725-Rejeição: NFC-e com CFOP inválido");
        // Such an item would stay out of the sums below, which an NFC-e does not admit.
        regraItem(p.indTot == nfe::itNaoSomaTotalNFe,
                  "774-Rejeição: NFC-e com indicador de item não participante do total");
        regraItem(!p.veicProd.chassi.empty(), "736-Rejeição: NFC-e com grupo de Veículos novos");
        regraItem(p.arma.Count() > 0, "738-Rejeição: NFC-e com grupo de Armamentos");
        regraItem(!p.nRECOPI.empty(), "348-Rejeição: NFC-e com grupo RECOPI");
        // CST 51 is in the list of rule 766 too, so an item with it gets both messages.
        regraItem(cst == QStringLiteral("51"), "740-Rejeição: NFC-e com CST 51-Diferimento");
        regraItem(imp.ICMS.CST == cstPart10 || imp.ICMS.CST == cstPart90,
                  "741-Rejeição: NFC-e com Partilha de ICMS entre UF");
        const nfe::TIPI& ipi = imp.IPI;
        // Tested for not being zero, so a negative value counts as informed as well; the groups
        // that follow look for values above zero.
        regraItem(!ipi.cEnq.empty() || !ipi.vBC.zero() || !ipi.qUnid.zero() || !ipi.vUnid.zero() ||
                      !ipi.pIPI.zero() || !ipi.vIPI.zero(),
                  "742-Rejeição: NFC-e com grupo do IPI");
        // A CFOP that opens with 3 is an import, enough to fail even with the II values at zero.
        regraItem(imp.II.vBC.positivo() || imp.II.vDespAdu.positivo() || imp.II.vII.positivo() ||
                      imp.II.vIOF.positivo() || cfop.startsWith(QLatin1Char('3')),
                  "743-Rejeição: NFC-e com grupo do II");
        regraItem(imp.PISST.vBC.positivo() || imp.PISST.pPIS.positivo() || imp.PISST.qBCProd.positivo() ||
                      imp.PISST.vAliqProd.positivo() || imp.PISST.vPIS.positivo(),
                  "746-Rejeição: NFC-e com grupo do PIS-ST");
        regraItem(imp.COFINSST.vBC.positivo() || imp.COFINSST.pCOFINS.positivo() ||
                      imp.COFINSST.qBCProd.positivo() || imp.COFINSST.vAliqProd.positivo() ||
                      imp.COFINSST.vCOFINS.positivo(),
                  "749-Rejeição: NFC-e com grupo da COFINS-ST");
    }
    // The arithmetic of the item is checked on normal notes alone; other purposes may carry values
    // that are not a product of price and quantity.
    if (finNFe == nfe::fnNormal) {
        // A cent of difference is allowed for rounding: 3 at 3.333 make 9.999, which agrees with
        // 10.00 (off by 0.001) but not with 10.02 (off by 0.021).
        regraItem(
            difereMais(real(p.vUnCom) * real(p.qCom), real(p.vProd), 0.01),
            "629-Rejeição: Valor do Produto difere do produto Valor Unitário de Comercialização e Quantidade "
            "Comercial");
        // The same test on the taxable unit, which may differ from the one sold: 2 boxes at 12.00
        // and 24 pieces at 1.00 must both lead to 24.00.
        regraItem(
            difereMais(real(p.vUnTrib) * real(p.qTrib), real(p.vProd), 0.01),
            "630-Rejeição: Valor do Produto difere do produto Valor Unitário de Tributação e Quantidade "
            "Tributável");
        // The CST codes for which the tax is checked as base times rate. For the rest the product
        // is not compared, whatever the fields hold.
        const bool tributado = (cst == QStringLiteral("00") || cst == QStringLiteral("10") ||
                                cst == QStringLiteral("20") || cst == QStringLiteral("70"));
        // The rate is a percentage: a base of 100.00 at 18 gives 18.00, so 18.01 is accepted and
        // 18.02 is not.
        regraItem(tributado &&
                      difereMais(real(imp.ICMS.vBC) * real(imp.ICMS.pICMS) / 100, real(imp.ICMS.vICMS), 0.01),
                  "528-Rejeição: Valor do ICMS difere do produto BC e Alíquota");
    }
    regraItem(imp.ICMS.motDesICMS == nfe::mdiSuframa && n_.Dest.ISUF.empty(),
              "625-Rejeição: Inscrição SUFRAMA deve ser informada na venda com isenção para ZFM");
    const nfe::TISSQN& iss = imp.ISSQN;
    // One filled ISSQN field is enough to require the issuer's municipal registration.
    regraItem(n_.Emit.IM.empty() && (iss.vBC.positivo() || iss.vAliq.positivo() || iss.vISSQN.positivo() ||
                                     iss.cMunFG > 0 || !iss.cListServ.empty()),
              "530-Rejeição: Operação com tributação de ISSQN sem informar a Inscrição Municipal");
    regraItem(iss.cMunFG > 0 && !ValidarMunicipio(iss.cMunFG),
              "287-Rejeição: Código Município do FG - ISSQN: dígito inválido");

    if (versao_ >= 4.0 - 1e-9) {
        // "SEM GTIN" is the declared absence of a code: it counts as not informed for the validity
        // and pairing rules, yet satisfies rule 889, which refuses a field left blank.
        const auto informado = [](const std::string& g) {
            const QString t = aparar(g);
            return !t.isEmpty() && t != QStringLiteral("SEM GTIN");
        };
        const bool temEAN = informado(p.cEAN), temEANTrib = informado(p.cEANTrib);
        regraItem(temEAN && !GTINValido(q(p.cEAN)), "611-Rejeição: GTIN (cEAN) inválido");
        // Separate from the check of the code itself, so one GTIN can fail both.
        regraItem(temEAN && !PrefixoGTINValido(q(p.cEAN)), "882-Rejeição: GTIN (cEAN) com prefixo inválido");
        // With rule 886 below, this makes the two codes go together: a real GTIN in one and none
        // in the other fails, whichever side is missing.
        regraItem(temEAN && !temEANTrib,
                  "885-Rejeição: GTIN informado, mas não informado o GTIN da unidade tributável");
        regraItem(temEANTrib && !GTINValido(q(p.cEANTrib)),
                  "612-Rejeição: GTIN da unidade tributável (cEANTrib) inválido");
        regraItem(temEANTrib && !PrefixoGTINValido(q(p.cEANTrib)),
                  "884-Rejeição: GTIN da unidade tributável (cEANTrib) com prefixo inválido");
        regraItem(temEANTrib && !temEAN,
                  "886-Rejeição: GTIN da unidade tributável informado, mas não informado o GTIN");
        regraItem(aparar(p.cEAN).isEmpty(), "889-Rejeição: Obrigatória a informação do GTIN para o produto");
        regraItem(p.indEscala == nfe::ieNaoRelevante && p.CNPJFab.empty(),
                  "879-Rejeição: Informado item Produzido em Escala NÃO Relevante e não informado CNPJ do "
                  "Fabricante");
        regraItem(!p.CNPJFab.empty() && !CNPJValido(digitosDe(p.CNPJFab)),
                  "489-Rejeição: CNPJFab informado inválido (DV ou zeros)");
        // One product code steers three rules: the taxable unit must be KG, the three percentages
        // must add up to 100, and other products may not carry those percentages.
        const bool glp = p.comb.cProdANP == 210203001;
        regraItem(glp && aparar(p.uTrib).toUpper() != QStringLiteral("KG"),
                  "854-Rejeição: Unidade Tributável (tag:uTrib) incompatível com produto informado");
        // Looks on until an item shows fuel consumed in a state other than the issuer's, then
        // stops; a later item with the same state as the issuer does not undo it.
        if (!combustivelOutraUF_ && !p.comb.UFCons.empty())
            combustivelOutraUF_ = p.comb.UFCons != n_.Emit.EnderEmit.UF;
        const QDateTime emissao = instante(n_.Ide.dEmi);
        for (const auto& r : p.rastro) {
            const QDateTime fab = instante(r.dFab);
            regraItem(fab.isValid() && emissao.isValid() && fab > emissao,
                      "877-Rejeição: Data de fabricação maior que a data de processamento");
            // Compares calendar days without the time, so a batch that expires on the day it was
            // made passes.
            regraItem(fab.isValid() && r.dVal.temData() &&
                          QDate(r.dFab.ano, r.dFab.mes, r.dFab.dia) >
                              QDate(r.dVal.ano, r.dVal.mes, r.dVal.dia),
                      "870-Rejeição: Data de validade incompatível com data de fabricação");
        }
        // CFOPs under which a medicine may come without batch data.
        static const QStringList cfopsSemRastro = {
            QStringLiteral("5922"), QStringLiteral("6922"), QStringLiteral("5118"), QStringLiteral("6118"),
            QStringLiteral("5119"), QStringLiteral("6119"), QStringLiteral("5120"), QStringLiteral("6120")};
        for (const auto& m : p.med) {
            const auto f = n_.Ide.finNFe;
            const auto pres = n_.Ide.indPres;
            // Batches are demanded just when nothing excuses them: an outgoing note that is not
            // complementary, adjustment or return, not sold by internet or telephone, with a CFOP
            // outside the list. The batches belong to the item, so one is enough for its
            // medicines.
            regraItem(!m.cProdANVISA.empty() && p.rastro.Count() == 0 && f != nfe::fnComplementar &&
                          f != nfe::fnAjuste && f != nfe::fnDevolucao && pres != nfe::pcInternet &&
                          pres != nfe::pcTeleatendimento && !cfopsSemRastro.contains(cfop) &&
                          n_.Ide.tpNF == tnSaida,
                      "873-Rejeição: Operação com medicamentos e não informado os campos de rastreabilidade");
        }
        // The reverse of the next rule: percentages above zero on another product fail.
        regraItem(!glp && (p.comb.pGLP.positivo() || p.comb.pGNn.positivo() || p.comb.pGNi.positivo()),
                  "461-Rejeição: Informado campos de percentual de GLP e/ou GLGNn e/ou GLGNi para produto "
                  "diferente de "
                  "GLP");
        // Exact decimals: 60 + 25 + 15 passes, while a sum of 99.99 fails.
        regraItem(glp && p.comb.pGLP + p.comb.pGNn + p.comb.pGNi != Decimal(100),
                  "855-Rejeição: Somatório percentuais de GLP derivado do petróleo, GLGNn e GLGNi diferente "
                  "de 100");
    }

    // The item into the running sums.
    vTotTrib += imp.vTotTrib;
    // Added whatever indTot says, as are the other sums before the test on it.
    vFrete += p.vFrete;
    vSeg += p.vSeg;
    vOutro += p.vOutro;
    vDesc += p.vDesc;
    vII += imp.II.vII;
    vIPI += imp.IPI.vIPI;
    // Returned IPI sits on the item itself, not among its taxes.
    vIPIDevol += det.vIPIDevol;
    vICMSDeson += imp.ICMS.vICMSDeson;
    (servico ? vPISServ : vPISProd) += imp.PIS.vPIS;
    (servico ? vCOFINSServ : vCOFINSProd) += imp.COFINS.vCOFINS;
    // An item left out of the note's total is also left out of the bases, ICMS, FCP, ST and
    // product sums, so the totals declared in the note have to leave it out too.
    if (p.indTot == nfe::itSomaTotalNFe) {
        vBC += imp.ICMS.vBC;
        vICMS += imp.ICMS.vICMS;
        vBCST += imp.ICMS.vBCST;
        vICMSST += imp.ICMS.vICMSST;
        vFCP += imp.ICMS.vFCP;
        vFCPST += imp.ICMS.vFCPST;
        vFCPSTRet += imp.ICMS.vFCPSTRet;
        vICMSMonoReten += imp.ICMS.vICMSMonoReten;
        // The tax counts when its own indicator says that it makes part of the total; COFINS-ST
        // follows the same pattern.
        if (imp.PISST.indSomaPISST == nfe::ispSoma)
            vPISST += imp.PISST.vPIS;
        if (imp.COFINSST.indSomaCOFINSST == nfe::iscSoma)
            vCOFINSST += imp.COFINSST.vCOFINS;
        // Services stay out because their value reaches the calculation through vServ; adding them
        // here would count them twice. With goods of 100.00 and a service of 50.00, vProd is
        // 100.00. Adjustment notes take both.
        if (!servico || n_.Ide.finNFe == nfe::fnAjuste)
            vProd += p.vProd;
    }
    // Set with |= so that a later item cannot clear what an earlier one found.
    vendaVeiculo_ |= p.veicProd.tpOp == nfe::toFaturamentoDireto;
    importacao_ |= cfop.startsWith(QLatin1Char('3'));
}

// Holds the totals written in the note against what item() added up, so it depends on itens()
// having run. Most comparisons are exact; the product total and the note's value go through
// difereMais.
void Regras::totais()
{
    const nfe::TICMSTot& t = n_.Total.ICMSTot;
    // Taken from the note's own service total, not added up from the items.
    const Decimal vServ = n_.Total.ISSQNtot.vServ;
    const nfe::TDest& d = n_.Dest;
    const nfe::TEmit& e = n_.Emit;
    // Fails when an interstate note names another party as recipient and both that party and the
    // delivery place are in the issuer's state. Without a delivery state it passes, and fuel
    // consumed in another state skips it.
    if (!combustivelOutraUF_)
        regra(n_.Ide.idDest == nfe::doInterestadual && d.EnderDest.UF == e.EnderEmit.UF &&
                  d.CNPJCPF != e.CNPJCPF && !n_.Entrega.UF.empty() && n_.Entrega.UF == e.EnderEmit.UF,
              "772-Rejeição: Operação Interestadual e UF de destino igual à UF do emitente");
    // The designated names must keep the order in which the structure declares them, as C++20
    // requires. The value comes from the item sums, except vServ, and the flag for direct vehicle
    // sales goes in beside them.
    const Decimal calculado = nfe::ValorNotaNFe({.vProd = vProd,
                                                 .vST = vICMSST,
                                                 .vFCPST = vFCPST,
                                                 .vFrete = vFrete,
                                                 .vSeg = vSeg,
                                                 .vOutro = vOutro,
                                                 .vII = vII,
                                                 .vIPI = vIPI,
                                                 .vServ = vServ,
                                                 .vICMSMonoReten = vICMSMonoReten,
                                                 .vIPIDevol = vIPIDevol,
                                                 .vPISST = vPISST,
                                                 .vCOFINSST = vCOFINSST,
                                                 .vDesc = vDesc,
                                                 .vICMSDeson = vICMSDeson},
                                                vendaVeiculo_);
    // Compared as Decimal without tolerance, so the declared total has to equal the sum to its
    // last place.
    regra(vBC != t.vBC, "531-Rejeição: Total da BC ICMS difere do somatório dos itens");
    regra(vICMS != t.vICMS, "532-Rejeição: Total do ICMS difere do somatório dos itens");
    regra(vICMSDeson != t.vICMSDeson, "795-Rejeição: Total do ICMS desonerado difere do somatório dos itens");
    regra(vBCST != t.vBCST, "533-Rejeição: Total da BC ICMS-ST difere do somatório dos itens");
    regra(vICMSST != t.vST, "534-Rejeição: Total do ICMS-ST difere do somatório dos itens");
    // Just under a cent of tolerance: 10.004 against 10.00 passes, while 10.01 against 10.00
    // fails.
    regra(difereMais(real(vProd), real(t.vProd), 0.009),
          "564-Rejeição: Total do Produto / Serviço difere do somatório dos itens");
    regra(vFrete != t.vFrete, "535-Rejeição: Total do Frete difere do somatório dos itens");
    regra(vSeg != t.vSeg, "536-Rejeição: Total do Seguro difere do somatório dos itens");
    regra(vDesc != t.vDesc, "537-Rejeição: Total do Desconto difere do somatório dos itens");
    regra(vII != t.vII, "601-Rejeição: Total do II difere do somatório dos itens");
    regra(vIPI != t.vIPI, "538-Rejeição: Total do IPI difere do somatório dos itens");
    // Product items alone; the PIS of the services is compared with its own total a few rules
    // below.
    regra(vPISProd != t.vPIS, "602-Rejeição: Total do PIS difere do somatório dos itens sujeitos ao ICMS");
    regra(vCOFINSProd != t.vCOFINS,
          "603-Rejeição: Total da COFINS difere do somatório dos itens sujeitos ao ICMS");
    regra(vOutro != t.vOutro, "604-Rejeição: Total do vOutro difere do somatório dos itens");
    regra(vPISServ != n_.Total.ISSQNtot.vPIS,
          "608-Rejeição: Total do PIS difere do somatório dos itens sujeitos ao ISSQN");
    regra(vCOFINSServ != n_.Total.ISSQNtot.vCOFINS,
          "609-Rejeição: Total da COFINS difere do somatório dos itens sujeitos ao ISSQN");
    regra(vFCP != t.vFCP, "861-Rejeição: Total do FCP difere do somatório dos itens");
    // These three totals are compared for model 55 alone.
    if (n_.Ide.mod == 55) {
        regra(vFCPST != t.vFCPST, "862-Rejeição: Total do FCP ST difere do somatório dos itens");
        regra(vFCPSTRet != t.vFCPSTRet, "859-Rejeição: Total do FCP retido anteriormente por Substituição "
                                        "Tributária difere do somatório dos "
                                        "itens");
        regra(vIPIDevol != t.vIPIDevol, "863-Rejeição: Total do IPI devolvido difere do somatório dos itens");
    }
    // Two readings of the total are accepted, with the relieved ICMS deducted or added back, and
    // the rule fails when both miss. If the calculation gives 90.00 and the relief is 10.00, a
    // note of 90.00 or 100.00 passes and one of 95.00 fails. A single import item turns the rule
    // off.
    if (!importacao_)
        regra(difereMais(real(calculado), real(t.vNF), 0.009) &&
                  difereMais(real(calculado + vICMSDeson), real(t.vNF), 0.009),
              "610-Rejeição: Total da NF difere do somatório dos Valores compõe o valor Total da NF.");
    regra(vTotTrib != t.vTotTrib,
          "685-Rejeição: Total do Valor Aproximado dos Tributos difere do somatório dos itens");
}

// Compares the payments with the value declared in the note, not with the one recalculated in
// totais(). Which rules apply depends on layout, model and purpose.
void Regras::pagamentos()
{
    const Decimal vNF = n_.Total.ICMSTot.vNF;
    Decimal soma;
    for (const auto& p : n_.pag)
        soma += p.vPag;
    // Before layout 4.00 the payments of an NFC-e must equal the note's value exactly; change does
    // not enter the comparison, and the later rules are skipped.
    if (n_.Ide.mod == 65 && versao_ < 4.0 - 1e-9) {
        regra(soma != vNF,
              "767-Rejeição: NFC-e com somatório dos pagamentos diferente do total da Nota Fiscal");
        return;
    }
    // A model 55 note of an older layout ends here; nfe55() already refuses payments in it.
    if (versao_ < 4.0 - 1e-9)
        return;
    const nfe::TfinNFe f = n_.Ide.finNFe;
    if (f == nfe::fnNormal || f == nfe::fnComplementar) {
        if (n_.Ide.mod == 65) {
            // Gathered over the payments first, so the message comes once however many of them say
            // "no payment".
            bool semPagamento = false;
            for (const auto& p : n_.pag)
                semPagamento |= p.tPag == nfe::fpSemPagamento;
            regra(semPagamento, "899-Rejeição: Informado incorretamente o campo meio de pagamento");
            // Just the NFC-e has to be paid in full; a model 55 note may declare less than its
            // value.
            regra(vNF > soma, "865-Rejeição: Total dos pagamentos menor que o total da nota");
        }
        // The change is one value for the whole payment group, not for a single payment. Paying
        // 100.00 for a note of 87.50 needs 12.50 here: left at zero it fails the first rule, and
        // another positive amount fails the second.
        const Decimal troco = n_.pag.vTroco;
        regra(troco.zero() && vNF < soma, "866-Rejeição: Ausência de troco quando o valor dos pagamentos "
                                          "informados for maior que o total da nota");
        regra(troco.positivo() && vNF != soma - troco, "869-Rejeição: Valor do troco incorreto");
    } else if (f == nfe::fnDevolucao) {
        // Tested payment by payment, so a return note gets one message for each that declares a
        // means of payment.
        for (const auto& p : n_.pag)
            regra(p.tPag != nfe::fpSemPagamento,
                  "871-Rejeição: O campo Meio de Pagamento deve ser preenchido com a opção Sem Pagamento");
    }
}

} // namespace

// True when no rule failed. ErrosDeRegras is rewritten on each call, so it is emptied by a run
// that passes and does not keep the messages of an earlier one.
bool NotaFiscal::ValidarRegrasdeNegocios()
{
    // A fresh Regras for each call, so sums, flags and messages start clean.
    const QString falhas = Regras(componente_, *this).Executar();
    // Opens with the note's number, which tells the notes apart when the messages of several are
    // shown together.
    ErrosDeRegras = falhas.isEmpty() ? QString()
                                     : QStringLiteral("Erro(s) nas Regras de negócios da nota: ") +
                                           QString::number(NFe.Ide.nNF) + QStringLiteral("\r\n") + falhas;
    return falhas.isEmpty();
}
