/*
 * Turns one movement (a row of os, producao or venda with its items) into the TX2 text of a
 * service invoice, and records the protocol and invoice number on the movement's row. Carregar has
 * to succeed first: it fills Movimento, Emitente and Tomador, which the numbering, MontarTx2 and
 * the methods that write to the movement then use. GarantirRps stores the RPS number in Movimento,
 * so it comes before MontarTx2, which prints it. Settings and credentials live in the company's
 * row of empresa and need no loaded movement. The free functions at the end keep the component's
 * INI files and find a city's key in them.
 */
#include "fiscal/nfse/issuing/emissao_nfse.h"

#include "core/business/codigos_endereco.h"
#include "core/config/config_flags.h"
#include "core/db/statement_routines.h"
#include "core/db/trava_nomeada.h"
#include "core/documents/document_counters.h"
#include "core/session/globais.h"
#include "core/text/conversoes.h"
#include "core/text/validacao.h"
#include "fiscal/dfe/decimal.h"
#include "fiscal/dfe/ini_file.h"
#include "fiscal/dfe/senha_protegida.h"
#include "fiscal/nfse/engine/municipios.h"
#include "fiscal/nfse/engine/utilitarios.h"
#include "platform/sql/connection.h"
#include "platform/sql/transaction.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <tuple>

namespace {

// The statements in this file are joined from strings, so text values are quoted here before they
// enter one. Table names are not quoted: they come from the fixed choices of TabelasDoMovimento
// and Carregar.
QString aspasNfse(const QString& v)
{
    return ColocarAspas(v);
}

// A number as the server gives it (point as decimal separator); 0 when blank or not a number.
double numeroDoBanco(const QString& texto)
{
    bool ok = false;
    const double v = texto.trimmed().toDouble(&ok);
    return ok ? v : 0.0;
}

// Money as the server gives it, exactly (0 when blank or not a number).
dfe::Decimal decimalDoBanco(const QString& texto)
{
    return dfe::Decimal::ler(texto.trimmed().toStdString()).value_or(dfe::Decimal());
}

// The amounts of the TX2: two decimals with the program's decimal comma.
QString valorTx2(const dfe::Decimal& v)
{
    // Only the decimal point is exchanged, so 1234.5 goes out as "1234,50".
    return QString::fromStdString(v.formatar(2)).replace(QLatin1Char('.'), QLatin1Char(','));
}

// Drops mask characters: "12.345-678" becomes "12345678". Letters go too, which is why a CNPJ must
// be tested for letters before it passes through here.
QString digitosNfse(const QString& t)
{
    return SomenteNumeros(t).trimmed();
}

// A NULL column becomes an empty text, so code that reads a LinhaNFSe cannot tell NULL from blank.
QString textoLinhaNfse(const std::optional<QString>& v, const ColumnInfo& c)
{
    if (!v)
        return {};
    // A binary column's text is taken as one character per byte: toLatin1 gives the bytes back and
    // fromUtf8 decodes them, so the two bytes of an "ã" become one letter again. Other columns are
    // already decoded and would be damaged by a second pass.
    return c.binary ? QString::fromUtf8(v->toLatin1()) : *v;
}

} // namespace

// The letters count wherever they stand in the number and only in capitals. "OS" is tested first,
// so a number holding both pairs goes to os. A number with neither, an empty one included, falls
// to venda.
void TabelasDoMovimento(const QString& numero, QString& tabela, QString& tabelaItens)
{
    if (numero.contains(QStringLiteral("OS"))) {
        tabela = QStringLiteral("os");
        tabelaItens = QStringLiteral("osdet");
    } else if (numero.contains(QStringLiteral("OP"))) {
        tabela = QStringLiteral("producao");
        tabelaItens = QStringLiteral("produtos");
    } else {
        tabela = QStringLiteral("venda");
        tabelaItens = QStringLiteral("vendadet");
    }
}

// Only the first two characters decide, and they must match exactly: "FR000012" gives true,
// "OS000012" and "fr000012" give false. Carregar uses the answer to look for the taker in fornec
// instead of cliente.
bool TomadorEhFornecedor(const QString& numero)
{
    static const QStringList codigos{"FR", "DF", "CP", "EI", "CC"};
    return codigos.contains(numero.left(2));
}

// Runs a query and returns each row as a map from column name to text. Names are lowercased on the
// way in, so every lookup must use lower case: the column nfseCredenciais is read as
// "nfsecredenciais".
std::vector<LinhaNFSe> EmissaoNFSe::linhas(const QString& sql) const
{
    const ResultSet r = rede_.query(sql);
    std::vector<LinhaNFSe> lista;
    for (const auto& l : r.rows) {
        LinhaNFSe m;
        for (size_t i = 0; i < r.columns.size(); ++i)
            m.insert(r.columns[i].name.toLower(), textoLinhaNfse(l[i], r.columns[i]));
        lista.push_back(std::move(m));
    }
    return lista;
}

// Loads the movement, the issuing company and the taker. False with a text in `recusa` means the
// movement was refused for that reason; false with `recusa` empty means that no row of the
// movement was found. A missing company or taker is not a failure here: their fields just stay
// blank, and the caller has to check what it needs. The refusal begins with a comma because it
// continues a sentence.
bool EmissaoNFSe::Carregar(const QString& empresa, const QString& numero, const QString& clienteFantasia,
                           QString& recusa, const QString& ordem)
{
    // Everything is reset first, so nothing of a previously loaded movement survives. recno is
    // filled only near the end, so after a false return Movimento has no recno, and the methods
    // that update by recno must not be called.
    recusa.clear();
    Movimento = MovimentoNFSe();
    Emitente = EmitenteNFSe();
    Tomador = TomadorNFSe();
    TabelasDoMovimento(numero, Movimento.tabela, Movimento.tabelaItens);
    Movimento.empresa = empresa;
    Movimento.numero = numero;
    // The order column comes from the calling form: only a plain column name reaches the SQL.
    static const QRegularExpression coluna(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    // "total" passes, while "total desc" or "a.total" does not match and leaves the order empty;
    // MontarTx2 then sorts the items by codigo.
    Movimento.ordem = coluna.match(ordem.trimmed()).hasMatch() ? ordem.trimmed() : QString();

    const auto empresas =
        linhas(QStringLiteral("select * from empresa where descricao=") + aspasNfse(empresa));
    if (!empresas.empty()) {
        const LinhaNFSe& e = empresas.front();
        // Kept as stored, mask and letters included, because the check for letters further down
        // needs them. Digits are taken only where the TX2 and the component's INI are written.
        Emitente.cnpj = e.value("cnpj");
        Emitente.inscricaoMunicipal = digitosNfse(e.value("inscricaomunicipal"));
        Emitente.inscricaoEstadual = digitosNfse(e.value("inscricaoestadual"));
        Emitente.razao = CaracteresValidos(e.value("razaosocial"));
        Emitente.fantasia = CaracteresValidos(e.value("fantasia"));
        Emitente.cidade = CaracteresValidos(e.value("cidade"));
        Emitente.logradouro = CaracteresValidos(e.value("endereco"));
        Emitente.numero = CaracteresValidos(e.value("numero"));
        Emitente.complemento = CaracteresValidos(e.value("complemento"));
        Emitente.bairro = CaracteresValidos(e.value("bairro"));
        Emitente.uf = e.value("siglaestado");
        Emitente.cep = e.value("cep");
        Emitente.fone = e.value("telefone");
        // The shop's e-mail is the program's mail account (the company's registry has none).
        for (const LinhaNFSe& g : linhas(QStringLiteral("select conta from configgeral")))
            Emitente.email = g.value("conta").trimmed();
        // This code goes into the TX2 as the sender's city, the place of the service and the place
        // of incidence, so a city that is not found leaves all of those lines blank.
        CodigoIbgeCidade(e.value("siglaestado"), e.value("cidade"), Emitente.codigoCidade);
    }

    const QString tabelaTomador =
        TomadorEhFornecedor(numero) ? QStringLiteral("fornec") : QStringLiteral("cliente");
    // `select *` lets one list of fields serve both tables: a column that one of them lacks reads
    // as blank instead of failing the query.
    const auto tomadores = linhas(QStringLiteral("select * from ") + tabelaTomador +
                                  QStringLiteral(" where fantasia=") + aspasNfse(clienteFantasia));
    if (!tomadores.empty()) {
        const LinhaNFSe& t = tomadores.front();
        Tomador.cnpj = t.value("cgc");
        Tomador.cpf = t.value("cpf");
        Tomador.cep = t.value("cep");
        Tomador.uf = t.value("uf");
        Tomador.email = t.value("email");
        Tomador.fantasia = CaracteresValidos(t.value("fantasia"));
        Tomador.endereco = CaracteresValidos(t.value("endereco"));
        Tomador.numero = CaracteresValidos(t.value("numero"));
        Tomador.complemento = CaracteresValidos(t.value("complementocomercial"));
        Tomador.bairro = CaracteresValidos(t.value("bairro"));
        Tomador.cidade = CaracteresValidos(t.value("cidade"));
        Tomador.telefone = CaracteresValidos(t.value("fonecomercial"));
        Tomador.inscricaoEstadual = CaracteresValidos(t.value("inscricaoestadual"));
        Tomador.inscricaoMunicipal = CaracteresValidos(t.value("inscricaomunicipal"));
        Tomador.razao = CaracteresValidos(t.value("nome"));
        Tomador.pais = MaiusculasSql(CaracteresValidos(t.value("pais")));
        CodigoIbgeCidade(t.value("uf"), t.value("cidade"), Tomador.codigoCidade);
    }
    // The service invoices' layouts take a CNPJ of digits only: one with letters is told, never
    // sent by its digits, which would name another company.
    for (const auto& [quem, cnpj, cpf] : {std::tuple{QStringLiteral("do prestador"), Emitente.cnpj, QString()},
                                          std::tuple{QStringLiteral("do tomador"), Tomador.cnpj, Tomador.cpf}}) {
        // The mask is removed but letters stay, then the result is compared with its own digits.
        // "12ABC34501DE35" against "123450135" differs and is refused; a CNPJ of digits only
        // equals its digits and passes.
        const QString semMascara = CnpjSemMascara(cnpj);
        if (digitosNfse(cpf).isEmpty() && semMascara != SomenteNumeros(semMascara)) {
            recusa = QStringLiteral(", o CNPJ alfanumérico [") + semMascara + QStringLiteral("] ") + quem +
                     QStringLiteral(" não cabe na NFS-e, cujos leiautes só aceitam números.");
            return false;
        }
    }

    // The CNAE of the service (the last item's product decides) and the weights the machine's
    // invoice data carries: a product of unknown weight counts its quantity.
    const QString filtro = QStringLiteral(" where numero=") + aspasNfse(numero) +
                           QStringLiteral(" and empresa=") + aspasNfse(empresa);
    // Example: 3 units of a product weighing 2 and 4 units of a code with no row in estoque give a
    // quantity of 7 and a weight of 3 x 2 + 4 = 10.
    double quantidade = 0, peso = 0;
    for (const LinhaNFSe& item : linhas(QStringLiteral("select * from ") + Movimento.tabelaItens + filtro)) {
        const auto produto =
            linhas(QStringLiteral("select peso,codigocnae from estoque where empresa=") + aspasNfse(empresa) +
                   QStringLiteral(" and codigo=") + aspasNfse(item.value("codigo")));
        const double qtde = numeroDoBanco(item.value("qtde"));
        peso += produto.empty() ? qtde : qtde * numeroDoBanco(produto.front().value("peso"));
        quantidade += qtde;
        // Overwritten on each turn, even with a blank. MontarTx2 falls back to it only when the
        // first item's product has no CNAE of its own.
        Emitente.codigoCnae = produto.empty() ? QString() : produto.front().value("codigocnae");
    }
    // dadosnf has one table per machine, its name ending in CodigoMaquina, so two stations do not
    // overwrite each other's transport data. This runs before the movement's own row is read, so
    // it happens even if the movement is then refused.
    ExecutaSqlLocal(QStringLiteral("update dadosnf") + CodigoMaquina + QStringLiteral(" set transqtde=") +
                    ValorSql(quantidade) + QStringLiteral(",transpesobruto=") + ValorSql(peso) +
                    QStringLiteral(",TransPesoLiquido=") + ValorSql(peso));

    const auto cabecalho = linhas(QStringLiteral("select * from ") + Movimento.tabela + filtro);
    if (cabecalho.empty())
        return false;
    const LinhaNFSe& c = cabecalho.front();
    // A movement without a positive total has nothing to invoice (a total with decimals is fine).
    if (numeroDoBanco(c.value("total")) <= 0) {
        recusa = QStringLiteral(", o valor total do movimento está zerado. Favor verifique!.");
        return false;
    }
    // The text up to the first space is kept, which cuts the time off a stored date and time. A
    // movement without an issue date takes today's.
    const QString emissao = c.value("emissao").trimmed();
    Movimento.dataEmissao =
        (emissao.isEmpty() ? QDateTime::currentDateTime().toString(QStringLiteral("dd/MM/yyyy")) : emissao)
            .section(QLatin1Char(' '), 0, 0);
    // Formatted for people, with grouping: 1234.5 becomes "1.234,50". The text must not be fed
    // back to numeroDoBanco, which would read it as 0.
    Movimento.acrescimo = QLocale(QLocale::Portuguese, QLocale::Brazil)
                              .toString(numeroDoBanco(c.value("acrescimototal")), 'f', 2);
    Movimento.nf = c.value("nf");
    Movimento.cfop = c.value("natureza");
    Movimento.recno = c.value("recno");
    Movimento.serie = c.value("serie");
    Movimento.cupom = c.value("cupomfiscal");
    Movimento.rps = c.value("rps");
    Movimento.protocolo = c.value("protocolo");
    return true;
}

// Reads the company's invoice settings. An unknown company gives a default ConfiguracaoNFSe, with
// nothing to tell it apart from one whose settings are blank.
ConfiguracaoNFSe EmissaoNFSe::LerConfiguracao(const QString& empresa) const
{
    ConfiguracaoNFSe c;
    const auto l = linhas(QStringLiteral("select * from empresa where descricao=") + aspasNfse(empresa));
    if (l.empty())
        return c;
    const LinhaNFSe& e = l.front();
    c.natureza = e.value("nfsenatureza");
    c.regime = e.value("nfseregime");
    c.tipo = e.value("nfsetipo");
    c.incentivo = e.value("nfseincentivo");
    c.iss = e.value("nfseiss");
    c.codigoTributacao = e.value("nfsecodigo");
    // Blank counts as yes, so a company whose settings were never saved sends the e-mail. Only a
    // filled value other than "S" turns it off.
    c.enviarEmail = e.value("nfseemail").isEmpty() || e.value("nfseemail") == QStringLiteral("S");
    c.certificado = e.value("nfsenomecertificado");
    // The path is stored with "|" in place of "/", and GravarConfiguracao makes the opposite
    // exchange: "logos/loja.png" is kept as "logos|loja.png". The two replacements must change
    // together.
    c.logo = e.value("nfsenomeprestadorlogo").replace(QLatin1Char('|'), QLatin1Char('/'));
    c.cidade = e.value("cidade");
    // Each choice has two items: a value that names neither (a hand edit, another program's
    // code) takes the default, so the page shows the choice the component runs and a save does
    // not turn it into production or a synchronous send.
    auto opcao = [](const QString& t, int padrao) {
        // " 1 " gives 1, while "", "abc" and "3" give the default. The `ok` test matters because
        // toInt returns 0 for text that is no number, and 0 is itself a valid choice.
        bool ok = false;
        const int v = t.trimmed().toInt(&ok);
        return ok && (v == 0 || v == 1) ? v : padrao;
    };
    // The component numbers the environment one higher: GravarDadosComponenteNFSe writes this
    // value plus one, so the default 1 becomes 2 in its INI.
    c.ambiente = opcao(e.value("nfseambiente"), 1);
    c.tipoEnvio = opcao(e.value("nfsetipoenvio"), 1);
    c.impressao = opcao(e.value("nfseimpressao"), 0);
    return c;
}

// Writes all these settings in one statement. A caller that changes a single field must start from
// what LerConfiguracao returned, or the other columns are overwritten with blanks and defaults.
// `cidade`, which LerConfiguracao also fills, is not written here. A company name that matches no
// row updates nothing and raises no sign of it.
void EmissaoNFSe::GravarConfiguracao(const QString& empresa, const ConfiguracaoNFSe& c) const
{
    rede_.execute(QStringLiteral("update empresa set nfseNatureza=") + aspasNfse(c.natureza) +
                  QStringLiteral(",nfseRegime=") + aspasNfse(c.regime) + QStringLiteral(",nfseTipo=") +
                  aspasNfse(c.tipo) + QStringLiteral(",nfseIncentivo=") + aspasNfse(c.incentivo) +
                  QStringLiteral(",nfseIss=") + aspasNfse(c.iss) + QStringLiteral(",nfseCodigo=") +
                  aspasNfse(c.codigoTributacao) + QStringLiteral(",nfseEmail=") +
                  aspasNfse(c.enviarEmail ? QStringLiteral("S") : QStringLiteral("N")) +
                  QStringLiteral(",nfseNomeCertificado=") + aspasNfse(c.certificado) +
                  QStringLiteral(",nfseNomePrestadorLogo=") +
                  aspasNfse(QString(c.logo).replace(QLatin1Char('/'), QLatin1Char('|'))) +
                  QStringLiteral(",nfseAmbiente=") + aspasNfse(QString::number(c.ambiente)) +
                  QStringLiteral(",nfseTipoEnvio=") + aspasNfse(QString::number(c.tipoEnvio)) +
                  QStringLiteral(",nfseImpressao=") + aspasNfse(QString::number(c.impressao)) +
                  QStringLiteral(" where descricao=") + aspasNfse(empresa));
}

// Joins the filled credentials as "name=value" pairs with semicolons: Login " ana " and a blank
// Chave give just "Login=ana". Nothing is escaped, so a value with a semicolon would break the
// list; CredencialRecusada finds such a value beforehand.
QString ExtrasDasCredenciais(const CredenciaisNFSe& credenciais)
{
    QStringList r;
    for (const CredencialNFSe& c : credenciais)
        if (!c.valor.trimmed().isEmpty())
            r << c.nome + QLatin1Char('=') + c.valor.trimmed();
    return r.join(QLatin1Char(';'));
}

// Returns the name of the first credential whose value holds the separator used by
// ExtrasDasCredenciais, or an empty text when none does.
QString CredencialRecusada(const CredenciaisNFSe& credenciais)
{
    for (const CredencialNFSe& c : credenciais)
        if (c.valor.contains(QLatin1Char(';')))
            return c.nome;
    return {};
}

// Works by exception: every name is secret except the two listed, compared without regard to case.
// A credential added later is therefore treated as secret until someone lists it here.
bool CredencialSecreta(const QString& nome)
{
    return nome.compare(QStringLiteral("Login"), Qt::CaseInsensitive) != 0 &&
           nome.compare(QStringLiteral("CpfUsuario"), Qt::CaseInsensitive) != 0;
}

// Reads back what GravarCredenciais stored. The list comes back empty for an unknown company, for
// a column without the "enc:" mark and for a text that does not decrypt, so callers see all these
// cases as "nothing typed yet".
CredenciaisNFSe EmissaoNFSe::LerCredenciais(const QString& empresa) const
{
    CredenciaisNFSe r;
    const auto l =
        linhas(QStringLiteral("select nfseCredenciais from empresa where descricao=") + aspasNfse(empresa));
    if (l.empty())
        return r;
    // One "Nome=valor" a line, the whole text encrypted: a value that was not made by this
    // installation's key reads as nothing, and the shop types it again.
    const QString gravada = l.front().value("nfsecredenciais");
    // Text without the mark is ignored rather than read as plain credentials, so a value put into
    // the column by hand has no effect.
    const QString texto =
        gravada.startsWith(QStringLiteral("enc:")) ? LerSenhaIni(gravada, QString(), QString()) : QString();
    for (const QString& linha : texto.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        // The first "=" splits the line, so a value may contain more of them: "Chave=a=b" gives
        // the name "Chave" and the value "a=b". A line without "=" (position -1) or with an empty
        // name (position 0) is skipped.
        const qsizetype igual = linha.indexOf(QLatin1Char('='));
        if (igual > 0)
            r.push_back({linha.left(igual), linha.mid(igual + 1)});
    }
    return r;
}

namespace {

// The size of `empresa.nfseCredenciais`: a longer text would be cut there and never read back.
constexpr qsizetype kTamanhoCredenciais = 2000;

// Produces the text that LerCredenciais takes apart. Line feeds are removed from values because
// each would start a new line and so a false credential on reading. Credentials with an empty
// value are left out, so clearing one makes it vanish from the list at the next read.
QString credenciaisCifradas(const CredenciaisNFSe& credenciais)
{
    QStringList linhasTexto;
    for (const CredencialNFSe& c : credenciais)
        if (!c.valor.isEmpty())
            linhasTexto << c.nome + QLatin1Char('=') + QString(c.valor).remove(QLatin1Char('\n'));
    return ProtegerSenhaIni(linhasTexto.join(QLatin1Char('\n')), QString());
}

} // namespace

// Measures the encrypted text, since that is what the column has to hold, and not the length of
// what was typed. Exactly 2000 characters still fit.
bool CredenciaisCabem(const CredenciaisNFSe& credenciais)
{
    return credenciaisCifradas(credenciais).size() <= kTamanhoCredenciais;
}

// Does not measure the text itself: CredenciaisCabem has to be asked before this is called.
void EmissaoNFSe::GravarCredenciais(const QString& empresa, const CredenciaisNFSe& credenciais) const
{
    rede_.execute(QStringLiteral("update empresa set nfseCredenciais=") +
                  aspasNfse(credenciaisCifradas(credenciais)) + QStringLiteral(" where descricao=") +
                  aspasNfse(empresa));
}

// Saves both parts as one unit: if the second update throws, the commit is never reached, so new
// settings are not committed beside old credentials.
void EmissaoNFSe::GravarConfiguracaoECredenciais(const QString& empresa, const ConfiguracaoNFSe& c,
                                                 const CredenciaisNFSe& credenciais) const
{
    Transaction t(rede_);
    GravarConfiguracao(empresa, c);
    GravarCredenciais(empresa, credenciais);
    t.commit();
}

// Blanks this one column, so the caller does not need a full ConfiguracaoNFSe as
// GravarConfiguracao would.
void EmissaoNFSe::LimparLogo(const QString& empresa) const
{
    rede_.execute(QStringLiteral("update empresa set nfseNomePrestadorLogo=") + aspasNfse(QString()) +
                  QStringLiteral(" where descricao=") + aspasNfse(empresa));
}

// For callers with no typed number: keeps the movement's RPS or draws the next one. The reason for
// a refusal is dropped, so an empty result is the only sign of failure.
QString EmissaoNFSe::GarantirRps()
{
    QString recusa;
    return GarantirRps(QString(), recusa);
}

// Looks in the three movement tables of the company for another movement that already has this
// RPS; returns its number, or an empty text when the RPS is free. `numero` must be digits, as the
// callers ensure.
QString EmissaoNFSe::movimentoComRps(const QString& numero) const
{
    // Compared as numbers: the counter writes six digits ("000005"), a clerk types "5".
    for (const char* tabela : {"venda", "os", "producao"}) {
        // The movement itself is left out only in its own table. recno counts separately in each
        // table: for recno 7 of os, row 7 of venda is a different movement and must still be
        // found.
        const QString proprio = Movimento.tabela.compare(QLatin1String(tabela), Qt::CaseInsensitive) == 0
                                    ? QStringLiteral(" and recno<>") + aspasNfse(Movimento.recno)
                                    : QString();
        // The regexp keeps values that are not plain digits out of the comparison; without it the
        // server's cast would read "12A" as 12 and report a false clash.
        const auto outro = linhas(QStringLiteral("select numero from ") + QLatin1String(tabela) +
                                  QStringLiteral(" where empresa=") + aspasNfse(Movimento.empresa) +
                                  QStringLiteral(" and rps regexp '^[0-9]+$' and cast(rps as unsigned)=") +
                                  aspasNfse(numero) + proprio + QStringLiteral(" limit 1"));
        if (!outro.empty())
            return outro.front().value("numero");
    }
    return {};
}

// Returns the movement's RPS, giving it one if needed. With nothing typed, a stored number is
// kept, otherwise the counter supplies one; a typed number replaces the stored one if no other
// movement has it. An empty return comes with the reason in `recusa`. Needs a movement loaded by
// Carregar, since the row is found by its table and recno.
QString EmissaoNFSe::GarantirRps(const QString& digitado, QString& recusa)
{
    recusa.clear();
    const QString typed = digitado.trimmed();
    // The limit of ten digits also guarantees that the toLongLong comparison below cannot
    // overflow.
    static const QRegularExpression soDigitos(QStringLiteral("^[0-9]{1,10}$"));
    if (!typed.isEmpty() && !soDigitos.match(typed).hasMatch()) {
        recusa = QStringLiteral(", o número do RPS deve ter somente dígitos (até 10).");
        return {};
    }
    // Every workstation gives the company's RPS numbers under this one lock, so a number checked
    // free is still free when it is written.
    TravaNomeada trava(rede_, QStringLiteral("rps ") + Movimento.empresa);
    if (!trava.obtida()) {
        recusa = QStringLiteral(", outra estação está numerando um RPS desta empresa. Tente novamente.");
        return {};
    }
    // The movement's row is read with its lock in the unit that numbers it: a second workstation
    // issuing the same movement meanwhile waits and takes the RPS given here.
    Transaction t(rede_);
    // The named lock was taken before the transaction was opened and, being declared first, is
    // destroyed after it. No other station can start checking numbers while this one's number is
    // still uncommitted.
    const auto atual =
        linhas(QStringLiteral("select rps from ") + Movimento.tabela + QStringLiteral(" where recno=") +
               aspasNfse(Movimento.recno) + QStringLiteral(" for update"));
    const QString guardado = atual.empty() ? QString() : atual.front().value("rps").trimmed();
    // Typing "5" when "000005" is stored counts as the same number. The numeric comparison is used
    // only when both sides are digits; otherwise a stored text that does not parse would be read
    // as 0 and could equal a typed "0".
    const bool mesmo = typed == guardado || (soDigitos.match(guardado).hasMatch() && !typed.isEmpty() &&
                                             typed.toLongLong() == guardado.toLongLong());
    // The stored spelling wins over the typed one, so "000005" stays as it is. Nothing was
    // changed; the commit just ends the unit and frees the row for a waiting station.
    if (!guardado.isEmpty() && (typed.isEmpty() || mesmo)) {
        Movimento.rps = guardado;
        t.commit();
        return Movimento.rps;
    }
    QString numero = typed;
    if (!numero.isEmpty()) {
        if (const QString outro = movimentoComRps(numero); !outro.isEmpty()) {
            recusa = QStringLiteral(", o RPS número ") + numero + QStringLiteral(" já é do movimento ") +
                     outro +
                     QStringLiteral(". Informe outro número ou deixe em branco para o sistema numerar.");
            return {};
        }
    } else {
        // A number a clerk typed on another movement is not drawn again.
        for (int tentativa = 0; tentativa < 1000; ++tentativa) {
            // Suppose a clerk typed 6 on another movement and the counter is at 5: the first draw
            // gives "000006", which is found taken, and the second gives "000007", which is free.
            // The loop relies on the counter moving on with each call, and its limit stops it from
            // running forever.
            ProximoNumeroDocumento(Movimento.empresa, QStringLiteral("RPS"), QStringLiteral("os"), QString(),
                                   numero);
            if (numero.isEmpty() || movimentoComRps(numero).isEmpty())
                break;
            // Clearing the taken number matters on the last turn: if all the draws were taken,
            // `numero` ends up empty and the refusal below is given, instead of a number in use
            // being saved.
            numero.clear();
        }
        if (numero.isEmpty()) {
            recusa = QStringLiteral(", não foi possível obter o próximo número de RPS.");
            return {};
        }
    }
    // The same number goes into loterecibo, so the two columns must always be written together.
    rede_.execute(QStringLiteral("update ") + Movimento.tabela + QStringLiteral(" set rps=") +
                  aspasNfse(numero) + QStringLiteral(",loterecibo=") + aspasNfse(numero) +
                  QStringLiteral(" where recno=") + aspasNfse(Movimento.recno));
    t.commit();
    // Set only after the commit, so the loaded movement never shows a number the database did not
    // keep.
    Movimento.rps = numero;
    return numero;
}

// Builds the TX2 document. Header and items are read again from the database, but the RPS number
// comes from Movimento and the company and taker from Emitente and Tomador, so Carregar and
// GarantirRps must have run. It does not fail on a missing movement: the amounts would simply come
// out as zero.
QString EmissaoNFSe::MontarTx2(const ConfiguracaoNFSe& cfg, const QDateTime& agora) const
{
    const QString filtro = QStringLiteral(" where numero=") + aspasNfse(Movimento.numero) +
                           QStringLiteral(" and empresa=") + aspasNfse(Movimento.empresa);
    const auto cab = linhas(QStringLiteral("select * from ") + Movimento.tabela + filtro);
    const LinhaNFSe cabecalho = cab.empty() ? LinhaNFSe() : cab.front();
    const auto itens = linhas(QStringLiteral("select * from ") + Movimento.tabelaItens + filtro +
                              QStringLiteral(" order by ") +
                              (Movimento.ordem.isEmpty() ? QStringLiteral("codigo") : Movimento.ordem));
    // The first item in this order speaks for the whole invoice: its rate, its product's service
    // code and its CNAE are the ones sent, while the amounts are summed over all items. A change
    // of the sort order can therefore change the tax data.
    const LinhaNFSe primeiro = itens.empty() ? LinhaNFSe() : itens.front();

    // The retentions are kept with four places; the TX2 shows them in cents, and the net value
    // subtracts the amounts as shown, so it always agrees with the lines beside it.
    auto retencao = [&](const char* coluna) {
        // A negative amount counts as zero, and each retention is rounded before they are added.
        // Example: 0.6549 and 3.0049 are shown as 0.65 and 3.00 and take 3.65 off the net value;
        // rounding their sum would take 3.66 and disagree with the lines.
        return std::max(dfe::Decimal(), decimalDoBanco(cabecalho.value(coluna))).arredondado(2);
    };
    // Everything the taker withholds, the INSS among them: the net value is what the taker pays
    // the shop, and the providers check it against the retentions the RPS declares.
    const dfe::Decimal retido = retencao("servpis") + retencao("servcofins") + retencao("servir") +
                                retencao("servcsll") + retencao("servinss");
    // Built from text to stay exact, as a binary 0.01 would not be. It turns a rate in percent
    // into an amount: 2.5 x 200.00 x 0.01 = 5.00.
    const dfe::Decimal centesimo("0.01");
    dfe::Decimal servicos, deducoes, iss;
    QString discriminacao;
    for (const LinhaNFSe& i : itens) {
        const dfe::Decimal total = decimalDoBanco(i.value("total"));
        servicos += total;
        deducoes += decimalDoBanco(i.value("vldesconto"));
        // Added up unrounded and rounded once at the end. Two items of 10.20 at 3% give 0.306
        // each, 0.612 together and 0.61 on the invoice; rounding each to 0.31 would give 0.62.
        iss += decimalDoBanco(i.value("iss")) * total * centesimo;
        const QString texto = TirarAcentos(i.value("detalhada"));
        // The "|" marks where one item's description ends and the next begins. While the text is
        // still empty no "|" is put in front, so a blank first description leaves no stray mark.
        discriminacao = discriminacao.isEmpty() ? texto : discriminacao + QLatin1Char('|') + texto;
        discriminacao.remove(QLatin1Char('\r')).remove(QLatin1Char('\n'));
    }
    // The rate is kept with four places: exact, so its two places round as the ISS's do.
    const dfe::Decimal aliquota = decimalDoBanco(primeiro.value("iss"));
    const auto produto = linhas(
        QStringLiteral("select codigoservico,codigocnae from estoque where empresa=") +
        aspasNfse(Movimento.empresa) + QStringLiteral(" and codigo=") + aspasNfse(primeiro.value("codigo")));
    const QString codigoServico = produto.empty() ? QString() : produto.front().value("codigoservico");
    QString cnae = produto.empty() ? QString() : produto.front().value("codigocnae").trimmed();
    // The fallback is the CNAE that Carregar left in Emitente, taken from the last item it read
    // there.
    if (cnae.isEmpty())
        cnae = Emitente.codigoCnae;
    auto retencaoTexto = [&](const char* coluna) {
        return decimalDoBanco(cabecalho.value(coluna)) > dfe::Decimal() ? valorTx2(retencao(coluna))
                                                                        : QStringLiteral("0.00");
    };
    // Tied to the first item's rate, like the AliquotaISS line: with no rate there, both lines
    // read "0.00".
    const QString valorIss = aliquota.positivo() ? valorTx2(iss.arredondado(2)) : QStringLiteral("0.00");
    // The setting starts with its code, and a leading "1" means the taker withholds the ISS.
    // Example: services of 1000.00, other retentions of 46.50 and an ISS of 50.00 give a net value
    // of 903,50 when it is withheld and 953,50 when the shop pays it.
    const bool issRetido = cfg.iss.trimmed().startsWith(QLatin1Char('1'));
    // The lote's dates, the issue date and the competence all derive from the one `agora` passed
    // in, so a send around midnight cannot carry two different days.
    const QString hoje = agora.date().toString(QStringLiteral("yyyy-MM-dd"));
    const QString primeiraLetra = [](const QString& t) { return t.trimmed().left(1); }(cfg.incentivo);
    const bool simples = ConfigAtiva(QStringLiteral("empresasimplesnacional"), Movimento.empresa);

    // Each entry is one line of the document: a header, the lote between INCLUIR and SALVAR, then
    // the RPS between INCLUIRRPS and SALVARRPS. A field must stay between the commands of its own
    // block. In the chain below "+" binds tighter than "<<", so a name and its value form one
    // entry; a conditional value needs its parentheses.
    QStringList t;
    t << "formato=tx2"
      << "padrao=NivaroNFSe"
      << ""
      << "INCLUIR"
      << "IdLote="
      << "NumeroLote=1"
      << "CpfCnpjRemetente=" + digitosNfse(Emitente.cnpj)
      << "InscricaoMunicipalRemetente=" + Emitente.inscricaoMunicipal
      << "RazaoSocialRemetente=" + Emitente.razao << "QuantidadeRps=1"
      << "CodigoCidadeRemetente=" + Emitente.codigoCidade << "Transacao=true"
      << "DataInicio=" + hoje << "DataFim=" + hoje << "Versao=1"
      << "MetodoEnvio=WS"
      // The lote's totals are those of all its items, as the RPS's own values are.
      << "ValorTotalServicos=" + valorTx2(servicos) << "ValorTotalDeducoes=" + valorTx2(deducoes)
      << "ValorTotalBaseCalculo=" + (aliquota.positivo() ? valorTx2(servicos) : QStringLiteral("0.00"))
      << "SALVAR"
      << ""
      << "INCLUIRRPS"
      << "IdRps="
      << "NumeroRps=" + Movimento.rps << "SerieRps=1"
      << "TipoRps=1"
      << "DataEmissao=" + hoje + QLatin1Char(' ') + agora.time().toString(QStringLiteral("HH:mm:ss"))
      << "OptanteSimplesNacional=" + QString(simples ? "1" : "2") << "IncentivadorCultural=" + primeiraLetra
      << "SituacaoNota=1"
      << "TipoTributacao=" + cfg.tipo.trimmed().left(1)
      << "NaturezaTributacao=" + cfg.natureza.trimmed().left(1)
      << "RegimeEspecialTributacao=" + cfg.regime.trimmed().left(1)
      << "CodigoTributacaoMunicipio=" + cfg.codigoTributacao << "ValorServicos=" + valorTx2(servicos)
      << "ValorDeducoes=" + valorTx2(deducoes) << "ValorPis=" + retencaoTexto("servpis")
      << "ValorCofins=" + retencaoTexto("servcofins") << "ValorIr=" + retencaoTexto("servir")
      << "ValorInss=" + retencaoTexto("servinss") << "ValorCsll=" + retencaoTexto("servcsll")
      << "ValorIss=" + valorIss
      // The ISS the taker withholds is the RPS's own ISS: a retained ISS told as zero would have
      // the provider take the shop for the one who pays it.
      << "ValorIssRetido=" + (issRetido ? valorIss : QStringLiteral("0.00"))
      // The retained-ISS choice the screen requires: the layouts' schemas require it too.
      << "IssRetido=" + cfg.iss.trimmed().left(1)
      << "BaseCalculo=" + valorTx2(servicos)
      // An ISS the shop pays itself is no retention: only a retained one leaves the net value.
      // The items' totals are already net of their discounts, so no discount is subtracted again.
      << "ValorLiquidoNfse=" +
             valorTx2(servicos.arredondado(2) - retido -
                      (issRetido && aliquota.positivo() ? iss.arredondado(2) : dfe::Decimal()))
      << "DescontoIncondicionado=0.00"
      << "DescontoCondicionado=0.00"
      << "AliquotaISS=" + (aliquota.positivo() ? valorTx2(aliquota) : QStringLiteral("0.00"))
      << "AliquotaPIS=0.00"
      << "AliquotaCOFINS=0.00"
      << "AliquotaINSS=0.00"
      << "AliquotaIR=0.00"
      << "AliquotaCSLL=0.00"
      << "CodigoItemListaServico=" + codigoServico << "CodigoCnae=" + cnae
      << "DiscriminacaoServico=" + discriminacao << "CodigoCidadePrestacao=" + Emitente.codigoCidade
      << "DescricaoCidadePrestacao=" + Emitente.cidade << ""
      << "CpfCnpjPrestador=" + digitosNfse(Emitente.cnpj)
      << "InscricaoMunicipalPrestador=" + Emitente.inscricaoMunicipal
      << "RazaoSocialPrestador=" + Emitente.razao << "DDDPrestador="
      << "TelefonePrestador=" + digitosNfse(Emitente.fone)
      // The company's e-mail: a provider that asks for it (El) finds it here.
      << "EmailPrestador=" + Emitente.email << ""
      << "CpfCnpjTomador=" + (Tomador.cnpj.isEmpty() ? Tomador.cpf : Tomador.cnpj)
      << "RazaoSocialTomador=" + Tomador.razao << "InscricaoMunicipalTomador=" + Tomador.inscricaoMunicipal
      << "InscricaoEstadualTomador=" + Tomador.inscricaoEstadual
      << "TipoLogradouroTomador=" + Tomador.tipoEndereco << "EnderecoTomador=" + Tomador.endereco
      << "NumeroTomador=" + Tomador.numero << "ComplementoTomador=" + Tomador.complemento
      << "TipoBairroTomador="
      << "BairroTomador=" + Tomador.bairro << "CodigoCidadeTomador=" + Tomador.codigoCidade
      << "DescricaoCidadeTomador=" + Tomador.cidade << "UfTomador=" + Tomador.uf
      << "CepTomador=" + digitosNfse(Tomador.cep) << "DDDTomador="
      << "TelefoneTomador=" + digitosNfse(Tomador.telefone) << "EmailTomador=" + Tomador.email
      << "RazaoSocialIntermediario="
      << ""
      << "CpfCnpjIntermediario="
      << "InscricaoMunicipalIntermediario="
      << "NumeroNfseSubstituida="
      << "DataEmissaoNfseSubstituida="
      << "SeriePrestacao="
      << "MotCancelamento="
      << "Operacao=A"
      << "CodigoObra="
      << "Art="
      << "DeducaoPor="
      << "TipoDeducao="
      << "CPFCNPJReferencia="
      << "NumeroNfReferencia="
      << "ValorTotalReferencia="
      << "PercentualDeduzir="
      << "QuantidadeServicos="
      << "ValorUnitarioServico="
      << "Tributavel="
      << "IdentificadorSistemaLegado="
      << "TipoCodificacao="
      << "Assinatura="
      << "NumEmissorRps="
      << "TipoDocumentoTomador="
      << "DescricaoDocumentoTomador="
      << "CidadeEstrangeiraTomador="
      << "PaisTomador=1058"
      << "CodigoSubItemListaServico="
      << "JustificativaDeducao="
      << "ValorIssServico="
      << "ExigibilidadeISS=1"
      // The service is taxed where the shop is: its own city's code, never another city's (the
      // screen stops a company whose city has no code before the TX2 is made).
      << "MunicipioIncidencia=" + Emitente.codigoCidade << "IncentivoFiscal=2"
      << "Competencia=" + hoje << "CodigoPais=1058"
      << "ResponsavelRetencao=1"
      << "SALVARRPS";
    // One line per field: a line break inside a value (a taker's address typed over two lines)
    // would start another field line, read as the document's own.
    static const QRegularExpression quebras(QStringLiteral("[\r\n]+"));
    // Applied to the finished list, so a field added above is covered without further care. It has
    // to come before the join, whose own line breaks must remain. "Rua A" and "Sala 2" on two
    // lines become "Rua A Sala 2", one space for the whole run of breaks.
    for (QString& linha : t)
        linha.replace(quebras, QStringLiteral(" "));
    return t.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
}

// Records the protocol together with the issue date and the note type. The condition on emissao
// limits the update to a row that has no issue date yet, so a date already recorded is never
// replaced; on a dated row the statement changes nothing.
void EmissaoNFSe::GravarProtocolo(const QString& protocolo, const QDateTime& agora)
{
    Transaction t(rede_);
    rede_.execute(
        QStringLiteral("update ") + Movimento.tabela + QStringLiteral(" set protocolo=") +
        aspasNfse(protocolo) + QStringLiteral(",emissao=") +
        aspasNfse(agora.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))) + QStringLiteral(",tiponota=") +
        aspasNfse(QStringLiteral("E")) + QStringLiteral(" where recno=") + aspasNfse(Movimento.recno) +
        QStringLiteral(" and (emissao is null or emissao=") + aspasNfse(QString()) + QStringLiteral(")"));
    t.commit();
    Movimento.protocolo = protocolo;
}

namespace {

// Copies the invoice number to the rows of recpag tied to the movement by its number. The
// conditions against null and blank matter when the movement's number is blank: without them every
// row of the company with no document would receive this invoice. It opens no transaction of its
// own and relies on the caller's.
void gravarNfNasParcelas(Connection& rede, const MovimentoNFSe& m, const QString& numeroNfse)
{
    rede.execute(
        QStringLiteral("update recpag set nf=") + aspasNfse(numeroNfse) + QStringLiteral(" where empresa=") +
        aspasNfse(m.empresa) + QStringLiteral(" and documentoauxiliar=") + aspasNfse(m.numero) +
        QStringLiteral(" and documentoauxiliar is not null and documentoauxiliar<>") + aspasNfse(QString()));
}

} // namespace

// The movement and its rows in recpag change in one transaction, so they cannot disagree about the
// invoice number. Movimento follows only after the commit.
void EmissaoNFSe::GravarNumeroNFSe(const QString& numeroNfse)
{
    Transaction t(rede_);
    rede_.execute(QStringLiteral("update ") + Movimento.tabela + QStringLiteral(" set nf=") +
                  aspasNfse(numeroNfse) + QStringLiteral(" where recno=") + aspasNfse(Movimento.recno));
    gravarNfNasParcelas(rede_, Movimento, numeroNfse);
    t.commit();
    Movimento.nf = numeroNfse;
}

// Records date, note type and invoice number in a single step, for a send whose answer already
// brings the number. Unlike GravarProtocolo, it also updates a row that has an issue date: the
// `case` keeps that date while tiponota and nf are still written.
void EmissaoNFSe::GravarNotaSincrona(const QString& numeroNfse, const QDateTime& agora)
{
    const QString data = aspasNfse(agora.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
    Transaction t(rede_);
    // A row without an issue date (none, or the empty date a blank wrote) gets the invoice's.
    rede_.execute(QStringLiteral("update ") + Movimento.tabela +
                  QStringLiteral(" set emissao=case when emissao is null or emissao=") +
                  aspasNfse(QString()) + QStringLiteral(" then ") + data +
                  QStringLiteral(" else emissao end,tiponota=") + aspasNfse(QStringLiteral("E")) +
                  QStringLiteral(",nf=") + aspasNfse(numeroNfse) + QStringLiteral(" where recno=") +
                  aspasNfse(Movimento.recno));
    gravarNfNasParcelas(rede_, Movimento, numeroNfse);
    t.commit();
    Movimento.nf = numeroNfse;
}

namespace {

// The settings file also holds the component's encrypted passwords: readable by its owner only.
bool salvarIniPrivado(const IniFile& ini)
{
    // Permissions are set after the save, when the file is sure to exist. False can mean either
    // that nothing was saved or that the file was saved but could not be restricted.
    if (!ini.Salvar())
        return false;
    return QFile::setPermissions(ini.Arquivo(), QFile::ReadOwner | QFile::WriteOwner);
}

} // namespace

// Finds a data file by name: the shop's copy in its Arquivos folder wins, otherwise
// ResolverCaminho decides. A folder with the same name does not count as the copy.
QString ArquivoNFSeDaLoja(const QString& pastaSistema, const QString& nome)
{
    const QString daLoja = QDir(pastaSistema).filePath(QStringLiteral("Arquivos/") + nome);
    if (QFileInfo(daLoja).isFile())
        return daLoja;
    return ResolverCaminho(nome);
}

namespace {

// EnderecoServicoNFSe and GravarEnderecoServicoNFSe both get the name here, so they always use the
// same file. GravarDadosComponenteNFSe spells out the same two names, so a renaming must be made
// there as well.
QString nomeServidoresNFSe(bool producao)
{
    return producao ? QStringLiteral("nfseServidoresProd.ini") : QStringLiteral("nfseServidoresHom.ini");
}

} // namespace

// The city's key is the section and "NFSe" the entry inside it. An empty result covers an unknown
// city, a file that cannot be loaded and a city without an address.
QString EnderecoServicoNFSe(const QString& pastaSistema, const QString& cidade, bool producao)
{
    if (cidade.isEmpty())
        return {};
    IniFile ini(ArquivoNFSeDaLoja(pastaSistema, nomeServidoresNFSe(producao)));
    if (!ini.Carregar())
        return {};
    return ini.LerTexto(cidade, QStringLiteral("NFSe")).trimmed();
}

// Returns an empty text on success and the reason, in the user's language, on failure. A blank
// address is accepted and clears the city's entry. It writes only to the shop's own file and does
// not create the Arquivos folder.
QString GravarEnderecoServicoNFSe(const QString& pastaSistema, const QString& cidade, bool producao,
                                  const QString& endereco)
{
    const QString e = endereco.trimmed();
    if (cidade.isEmpty())
        return QStringLiteral("a cidade da empresa não consta no arquivo de cidades da NFS-e");
    if (!e.isEmpty() && !e.startsWith(QStringLiteral("https://"), Qt::CaseInsensitive) &&
        !e.startsWith(QStringLiteral("http://"), Qt::CaseInsensitive))
        return QStringLiteral("o endereço do serviço deve começar por https://");
    const QDir pasta(pastaSistema);
    if (!QFileInfo(pasta.filePath(QStringLiteral("Arquivos"))).isDir())
        return QStringLiteral("a pasta Arquivos do sistema não existe");
    const QString nome = nomeServidoresNFSe(producao);
    const QString daLoja = pasta.filePath(QStringLiteral("Arquivos/") + nome);
    // The shop's file starts as the shipped one, so the other cities' sections stay as they are.
    IniFile ini(QFileInfo(daLoja).isFile() ? daLoja : ArquivoNFSeDaLoja(pastaSistema, nome));
    ini.Carregar();
    // The order is the point: entries are loaded from the source file first and only then is the
    // target changed. With the target set earlier, a shop without its own file would load nothing
    // and save a file holding this one city.
    ini.setArquivo(daLoja);
    ini.GravarTexto(cidade, QStringLiteral("NFSe"), e);
    if (!salvarIniPrivado(ini))
        return QStringLiteral("não foi possível gravar o arquivo ") + daLoja;
    return {};
}

// Refreshes the component's settings file from the company's data. The file sits in the system
// folder itself, but the Arquivos folder must exist or nothing is written.
bool GravarDadosComponenteNFSe(const QString& pastaSistema, const EmitenteNFSe& emitente,
                               const ConfiguracaoNFSe& c, const QString& cidade)
{
    const QDir pasta(pastaSistema);
    if (!QFileInfo(pasta.filePath(QStringLiteral("Arquivos"))).isDir())
        return false;
    const QString arquivos = pasta.filePath(QStringLiteral("Arquivos")) + QLatin1Char('/');
    IniFile ini(pasta.filePath(QStringLiteral("nfseConfig.ini")));
    // Loading first preserves the entries not set here, such as the certificate name written by
    // GravarCertificadoComponenteNFSe. The result is not tested, so a file that does not exist yet
    // simply starts empty.
    ini.Carregar();
    const QString s = QStringLiteral("NFSE");
    ini.GravarTexto(s, QStringLiteral("CNPJ"), SomenteNumeros(emitente.cnpj).trimmed());
    ini.GravarTexto(s, QStringLiteral("InscricaoMunicipal"), emitente.inscricaoMunicipal);
    // The path is resolved now and stored as a result. If the shop later gets its own copy of one
    // of these three files, the INI keeps pointing at the old place until this function runs
    // again.
    ini.GravarTexto(s, QStringLiteral("ArquivoLocais"),
                    ArquivoNFSeDaLoja(pastaSistema, QStringLiteral("nfseLocais.ini")));
    ini.GravarTexto(s, QStringLiteral("ArquivoServidoresHom"),
                    ArquivoNFSeDaLoja(pastaSistema, QStringLiteral("nfseServidoresHom.ini")));
    ini.GravarTexto(s, QStringLiteral("ArquivoServidoresProd"),
                    ArquivoNFSeDaLoja(pastaSistema, QStringLiteral("nfseServidoresProd.ini")));
    ini.GravarTexto(s, QStringLiteral("CIDADE"), cidade);
    ini.GravarTexto(s, QStringLiteral("TipoCertificado"), QStringLiteral("File"));
    // The shop's own templates and schemas under "Arquivos" when it has them; else the relative
    // folders, which resolve to the program folder and then to the layouts the program ships.
    auto pastaDados = [&](const QString& nome) {
        // Both results end in a slash: "Esquemas" becomes the full path of the shop's folder when
        // it exists, and "Esquemas/" when it does not.
        return QFileInfo(arquivos + nome).isDir() ? arquivos + nome + QLatin1Char('/')
                                                  : nome + QLatin1Char('/');
    };
    ini.GravarTexto(s, QStringLiteral("DiretorioEsquemas"), pastaDados(QStringLiteral("Esquemas")));
    ini.GravarTexto(s, QStringLiteral("DiretorioTemplates"), pastaDados(QStringLiteral("Templates")));
    ini.GravarTexto(s, QStringLiteral("DiretorioLog"), QStringLiteral("Log/"));
    ini.GravarTexto(s, QStringLiteral("DiretorioXmlImpressao"), QStringLiteral("XmlImpressao/"));
    ini.GravarTexto(s, QStringLiteral("Repositorio"), QStringLiteral("CURRENT_USER_STORE"));
    ini.GravarTexto(s, QStringLiteral("ValidarEsquema"), QStringLiteral("0"));
    ini.GravarTexto(s, QStringLiteral("MappingFileName"), QStringLiteral("Mapping.txt"));
    ini.GravarTexto(s, QStringLiteral("DiretorioLogErro"), QStringLiteral("DiretorioLogErro/"));
    // The settings count the environment from 0 and the component from 1, so 0 is written as 1 and
    // 1 as 2. The value of Impressao goes out unchanged.
    ini.GravarInteiro(s, QStringLiteral("Ambiente"), c.ambiente + 1);
    ini.GravarInteiro(s, QStringLiteral("Impressao"), c.impressao);
    return salvarIniPrivado(ini);
}

// Sets the certificate name alone, in the same file and section that GravarDadosComponenteNFSe
// uses, and leaves the other entries as loaded.
bool GravarCertificadoComponenteNFSe(const QString& pastaSistema, const QString& certificado)
{
    const QDir pasta(pastaSistema);
    if (!QFileInfo(pasta.filePath(QStringLiteral("Arquivos"))).isDir())
        return false;
    IniFile ini(pasta.filePath(QStringLiteral("nfseConfig.ini")));
    ini.Carregar();
    ini.GravarTexto(QStringLiteral("NFSE"), QStringLiteral("NomeCertificado"), certificado.trimmed());
    return salvarIniPrivado(ini);
}

// Finds the key under which a city appears in the LOCAIS section, trying the plain name, then the
// name joined with the state, then the municipality list. It returns the key exactly as the file
// spells it, not as the caller typed it, and an empty text when there is no match or no file.
QString CidadeDoArquivoLocais(const QString& arquivoLocais, const QString& cidade, const QString& uf)
{
    if (!QFileInfo(arquivoLocais).isFile())
        return {};
    IniFile ini(arquivoLocais);
    ini.Carregar();
    const QStringList chaves = ini.Chaves(QStringLiteral("LOCAIS"));
    for (const QString& k : chaves)
        if (k.compare(cidade.trimmed(), Qt::CaseInsensitive) == 0)
            return k;
    // Spaces and accents are removed and the state is appended: "São Paulo" with "SP" becomes
    // "SAOPAULOSP".
    const QString composta = MaiusculasSql(TirarAcentos(QString(cidade).remove(QLatin1Char(' ')) + uf));
    for (const QString& k : chaves)
        if (k.compare(composta, Qt::CaseInsensitive) == 0)
            return k;
    // The shipped file names many cities by their canonical key alone ("SAOPAULO" for São Paulo
    // - SP): the municipality list's key with the state names that key, so a city of the same
    // name in another state is never taken for it.
    const QString alias = composta + QLatin1Char('=');
    // The "=" is part of the text searched for, so a longer key that merely begins with the same
    // letters does not match. What follows it is the canonical key, which must itself be present
    // in the file.
    for (const QString& linha : ListaMunicipiosPadrao()) {
        if (!linha.startsWith(alias, Qt::CaseInsensitive))
            continue;
        const QString canonica = linha.mid(alias.size()).trimmed();
        for (const QString& k : chaves)
            if (!canonica.isEmpty() && k.compare(canonica, Qt::CaseInsensitive) == 0)
                return k;
        // Only the first entry for this city and state is considered; if its canonical key is not
        // in the file, the search ends with an empty result.
        break;
    }
    return {};
}
