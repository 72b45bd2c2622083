/*
 * Builds an XML text by appending to one string and, alongside it, fills a positional TXT from
 * layout lines. Callers open a group, write its fields and close it with the same name after a
 * slash. The group call sets the level under which later fields look for their TXT marker, and
 * keeps the path quoted in alerts and the indentation. Violations do not stop the writing; they
 * gather in a list. The TXT keeps its level marks and unfilled markers until the adjusting pass,
 * which belongs after the last field.
 */
#include "fiscal/dfe/gerador.h"

#include "fiscal/dfe/texto_xml.h"
#include "fiscal/dfe/validador.h"

#include <QRegularExpression>

namespace {
const QChar kTrema(0x00A8); // the field marker of the TXT layouts ("¨", 168 in Windows-1252)
const QString kCRLF = QStringLiteral("\r\n");
} // namespace

QString TGerador::identacao() const
{
    return QString(qMax(0, Opcoes.TamanhoIdentacao * Opcoes.NivelIdentacao), QLatin1Char(' '));
}

// Entries match as prefixes: "det" also covers "detPag". A closing group arrives with its slash,
// so it matches only an entry that has the slash too.
bool TGerador::pertence(const QString& lista, const QString& grupo)
{
    const QString alvo = QLatin1Char('|') + grupo;
    for (const QString& entrada : lista.split(QLatin1Char('|'), Qt::SkipEmptyParts))
        if (alvo.contains(QLatin1Char('|') + entrada))
            return true;
    return false;
}

void TGerador::wAlerta(const QString& ID, const QString& TAG, const QString& descricao,
                       const QString& mensagem)
{
    if (mensagem.trimmed().isEmpty())
        return;
    // The path is taken as it stands now, so an alert must be raised while its group is still
    // open.
    ListaDeAlertas << MontarAlerta(Opcoes.FormatoAlerta, CaminhoNivel, true, ID, TAG, descricao, mensagem);
}

void TGerador::wCampo(TpcnTipoCampo tipo, const QString& ID, const QString& TAG, qint16 minimo, qint16 maximo,
                      qint16 ocorrencias, const QVariant& valor, const QString& descricao, bool limparTexto,
                      const QString& atributo)
{
    // A negative count skips the field entirely: no element, no TXT value and no alert.
    if (ocorrencias < 0)
        return;
    const QString id = ID.trimmed();
    QString attr = atributo.trimmed();
    const QString tag = Prefixo + TAG.trimmed();
    OpcoesFormatacao opcoes;
    opcoes.suprimirDecimais = Opcoes.SuprimirDecimais;
    opcoes.decimalChar = Opcoes.DecimalChar;
    const CampoFormatado f = FormatarCampo(tipo, minimo, maximo, ocorrencias, valor, opcoes);
    // Alerts come before the validate-only return, so such a run collects them without writing any
    // field.
    for (const QString& m : f.mensagens)
        wAlerta(id, tag, descricao, m);
    if (Opcoes.SomenteValidar)
        return;

    // The TXT receives the formatted text before the XML filter below, and an empty value too,
    // which clears the marker.
    gtCampo(tag, f.vazio ? QString() : f.texto);
    if (!attr.isEmpty())
        attr.prepend(QLatin1Char(' '));
    // Only a count of exactly 1 forces an empty element out; with 0, or with 2 and above, an empty
    // value leaves no trace in the XML.
    const bool obrigatorio = ocorrencias == 1;
    if (obrigatorio && f.vazio) {
        if (Opcoes.IdentarXML) {
            const QString vazio =
                Opcoes.TagVaziaNoFormatoResumido
                    ? QLatin1Char('<') + tag + QStringLiteral("/>")
                    : QLatin1Char('<') + tag + QStringLiteral("></") + tag + QLatin1Char('>');
            ArquivoFormatoXML += identacao() + vazio + kCRLF;
        } else {
            ArquivoFormatoXML +=
                Opcoes.TagVaziaNoFormatoResumido
                    ? QLatin1Char('<') + tag + attr + QStringLiteral("/>")
                    : QLatin1Char('<') + tag + attr + QStringLiteral("></") + tag + QLatin1Char('>');
        }
        return;
    }
    if (!obrigatorio && f.vazio)
        return;
    const QString conteudo = limparTexto ? FiltrarTextoXML(Opcoes.RetirarEspacos, f.texto,
                                                           Opcoes.RetirarAcentos, true, Opcoes.QuebraLinha)
                                         : f.texto;
    const QString elemento = QLatin1Char('<') + tag + attr + QLatin1Char('>') + conteudo +
                             QStringLiteral("</") + tag + QLatin1Char('>');
    ArquivoFormatoXML += Opcoes.IdentarXML ? identacao() + elemento + kCRLF : elemento;
}

void TGerador::wGrupo(const QString& TAG, const QString& ID, bool identar)
{
    const bool fecha = TAG.startsWith(QLatin1Char('/'));
    // The prefix goes after the slash: with prefix "x:", "/ide" becomes "/x:ide".
    const QString texto = fecha ? QLatin1Char('/') + Prefixo + TAG.mid(1) : Prefixo + TAG;
    // Must precede the attribute step below, since gtCampo searches the lines of the level set
    // here.
    gtNivel(ID);

    // The first attribute in the tag also feeds the TXT: `infNFe versao="4.00"` sends the value
    // 4.00 to the field versao. Further attributes are not sent.
    if (texto.contains(QStringLiteral("=\"")) || texto.contains(QStringLiteral("= \""))) {
        const qsizetype branco = texto.indexOf(QLatin1Char(' '));
        const qsizetype igual = texto.indexOf(QLatin1Char('='), branco + 1);
        const qsizetype aspa = texto.indexOf(QLatin1Char('"'));
        const qsizetype aspaFim = texto.indexOf(QLatin1Char('"'), aspa + 1);
        if (branco >= 0 && igual > branco && aspa >= 0 && aspaFim > aspa)
            gtCampo(texto.mid(branco + 1, igual - branco - 1), texto.mid(aspa + 1, aspaFim - aspa - 1));
    }

    if (!pertence(GruposForaDoCaminho, texto)) {
        if (!fecha) {
            CaminhoNivel += QLatin1Char('<') + texto + QLatin1Char('>');
        } else if (texto.mid(1).startsWith(QStringLiteral("det"))) {
            // The opening tag may carry attributes, so it is found by its beginning, and
            // everything from there on is dropped: `<infNFe><det nItem="1"><prod>` becomes
            // `<infNFe>`.
            const qsizetype p = CaminhoNivel.indexOf(QStringLiteral("<det"));
            if (p >= 0)
                CaminhoNivel.truncate(p);
        } else {
            const QString item = QLatin1Char('<') + texto.mid(1) + QLatin1Char('>');
            const qsizetype p = CaminhoNivel.indexOf(item);
            if (p >= 0)
                CaminhoNivel.remove(p, item.size());
        }
    }

    // A closing tag steps back before it is written and an opening one steps forward after, so
    // both line up. An opening group listed in GruposSemIdentacao at level 2 is written at level 1
    // and leaves the level at 2.
    if (identar) {
        if (fecha)
            --Opcoes.NivelIdentacao;
        if (pertence(GruposSemIdentacao, texto))
            --Opcoes.NivelIdentacao;
    }
    const QString elemento = QLatin1Char('<') + texto + QLatin1Char('>');
    ArquivoFormatoXML += Opcoes.IdentarXML ? identacao() + elemento + kCRLF : elemento;
    if (identar && !fecha)
        ++Opcoes.NivelIdentacao;
}

void TGerador::wCampoCNPJCPF(const QString& idCNPJ, const QString& idCPF, const QString& documento,
                             int ocorrencias, bool zerosEsquerda)
{
    const PlanoCNPJCPF p = PlanejarCNPJCPF(idCNPJ, idCPF, documento, ocorrencias, zerosEsquerda);
    if (p.cpf)
        wCampo(ctTexto, idCPF, QStringLiteral("CPF"), 0, 11, qint16(ocorrencias), p.digitos);
    else
        wCampo(ctTexto, idCNPJ, QStringLiteral("CNPJ"), 0, 14, qint16(ocorrencias), p.digitos);
    // These alerts follow those that wCampo raised for the same field.
    for (const auto& a : p.alertas)
        wAlerta(a.id, a.tag, a.descricao, QStringLiteral("Conteúdo inválido"));
}

void TGerador::wCampoCNPJ(const QString& ID, const QString& CNPJ, int codigoPais, bool obrigatorio)
{
    // For any other code the number given is ignored, and an empty value is passed as mandatory
    // whatever `obrigatorio` says.
    if (codigoPais != 1058) {
        wCampo(ctTexto, ID, QStringLiteral("CNPJ"), 0, 0, 1, QString());
        return;
    }
    // The alphanumeric CNPJ keeps its letters, in upper case.
    const QString digitos = DigitosCNPJ(CNPJ.trimmed());
    // A number that holds letters goes as text, since the digits type is kept for values that
    // SomenteNumeros leaves unchanged.
    wCampo(digitos == SomenteNumeros(digitos) ? ctDigitos : ctTexto, ID, QStringLiteral("CNPJ"), 14, 14,
           obrigatorio ? 1 : 0, digitos, QStringLiteral("CNPJ(MF)"));
    if (!ValidarCNPJ(digitos).isEmpty())
        wAlerta(ID, QStringLiteral("CNPJ"), QStringLiteral("CNPJ(MF)"), QStringLiteral("Conteúdo inválido"));
}

// Appended raw: no escaping, indentation, prefix or alert, so the caller must pass well-formed
// XML.
void TGerador::wTexto(const QString& texto)
{
    ArquivoFormatoXML += texto;
}

void TGerador::gtNivel(const QString& ID)
{
    // Set even when the ID is empty, so fields that follow a group without an ID no longer match
    // the previous level's lines.
    IDNivel = ID.toUpper();
    if (ID.isEmpty())
        return;
    const QString marca = QLatin1Char('<') + IDNivel + QLatin1Char('>');
    // Each call appends a fresh copy of the level's layout lines, which is how a repeated group
    // gets one record per occurrence.
    for (const QString& linha : LayoutArquivoTXT)
        if (linha.toUpper().contains(marca))
            ArquivoFormatoTXT += linha + QLatin1Char('\r');
}

void TGerador::gtCampo(const QString& TAG, const QString& valor)
{
    if (LayoutArquivoTXT.isEmpty() || ArquivoFormatoTXT.isEmpty())
        return;
    const QString marca = QLatin1Char('<') + IDNivel + QLatin1Char('>');
    const QString campo = QLatin1Char('|') + TAG.trimmed().toUpper() + kTrema;
    QStringList linhas = ArquivoFormatoTXT.split(QLatin1Char('\r'));
    // With TAG "cUF" and value "35", `|CUF¨` becomes `|35`. The marker disappears once filled, so
    // a later occurrence of the group does not overwrite it.
    for (QString& linha : linhas) {
        if (!linha.contains(marca) || !linha.toUpper().contains(campo))
            continue;
        const qsizetype p = linha.indexOf(campo);
        if (p >= 0)
            linha.replace(p, campo.size(), QLatin1Char('|') + valor);
    }
    // The split keeps the empty piece after the last '\r', so the join restores that ending and
    // the next level starts on its own line.
    ArquivoFormatoTXT = linhas.join(QLatin1Char('\r'));
}

void TGerador::gtAjustarRegistros(const QString& ID)
{
    QStringList marcadores;
    static const QRegularExpression campo(QStringLiteral("\\|[^|\\x{00A8}]*\\x{00A8}"));
    for (const QString& linha : LayoutArquivoTXT) {
        auto it = campo.globalMatch(linha);
        while (it.hasNext()) {
            const QString m = it.next().captured();
            if (!marcadores.contains(m))
                marcadores << m;
        }
    }
    QStringList saida;
    for (QString linha : ArquivoFormatoTXT.split(QLatin1Char('\r'), Qt::SkipEmptyParts)) {
        // A line still equal to its layout received no value and is dropped. This must come before
        // the replacements below, which would make it differ.
        if (LayoutArquivoTXT.contains(linha) && linha.contains(kTrema))
            continue;
        const qsizetype id = linha.indexOf(QStringLiteral("^ID^"), 1);
        if (id >= 1)
            linha.replace(id, 4, ID);
        // Markers left unfilled shrink to a bare bar, so the remaining fields keep their
        // positions.
        for (const QString& m : marcadores) {
            const qsizetype p = linha.indexOf(m);
            if (p >= 0)
                linha.replace(p, m.size(), QStringLiteral("|"));
        }
        // Cuts the level mark at the start; with no '>' the search gives -1 and the whole line
        // stays.
        const qsizetype fim = linha.indexOf(QLatin1Char('>'));
        linha = linha.mid(fim + 1).trimmed();
        const qsizetype barra = linha.indexOf(QLatin1Char('|'));
        const QString registro = barra >= 0 ? linha.left(barra) : linha;
        // A final letter in the record name is lowered: "C02A" becomes "C02a", while "C02" stays.
        if (registro.size() > 2 && registro != QStringLiteral("NOTA FISCAL") && !registro.back().isDigit())
            linha[registro.size() - 1] = registro.back().toLower();
        saida << linha;
    }
    ArquivoFormatoTXT = saida.isEmpty() ? QString() : saida.join(QLatin1Char('\r')) + QLatin1Char('\r');
}

QString InteiroComZeros(qint64 numero, int tamanho)
{
    // Excess digits are lost from the left: 1234 in 3 places gives "234", and 7 gives "007".
    return ZerosEsquerda(QString::number(numero), tamanho).right(tamanho);
}

bool ValidarChaveAntiga(const QString& chave)
{
    const QString c = SomenteNumeros(chave);
    if (c.size() != 44)
        return false;
    const QString pesos = QStringLiteral("4329876543298765432987654329876543298765432");
    int soma = 0;
    for (int i = 0; i < 43; ++i)
        soma += (c.at(i).unicode() - '0') * (pesos.at(i).unicode() - '0');
    // Remainders 0 and 1 both give digit 0; a remainder of 5 gives 6.
    const int resto = soma % 11;
    const int dv = resto < 2 ? 0 : 11 - resto;
    if (dv != c.at(43).unicode() - '0')
        return false;
    static const QList<int> ufs = {12, 27, 16, 13, 29, 23, 53, 32, 52, 21, 51, 50, 31, 15, 25,
                                   41, 26, 22, 33, 24, 43, 11, 14, 42, 35, 28, 17, 90, 91};
    if (!ufs.contains(c.left(2).toInt()))
        return false;
    const int mes = c.mid(4, 2).toInt();
    if (mes < 1 || mes > 12)
        return false;
    const int modelo = c.mid(20, 2).toInt();
    int serie = c.mid(22, 3).toInt();
    int tpEmis = c.mid(34, 1).toInt();
    // This model has a nine-digit series, which runs over the position where the others keep
    // tpEmis, so that is zeroed.
    if (modelo == 59) {
        serie = c.mid(22, 9).toInt();
        tpEmis = 0;
    }
    bool cpf = false;
    if (modelo == 55 || modelo == 65)
        cpf = tpEmis == 3 ? c.at(29) == QLatin1Char('2') : (serie >= 910 && serie <= 969);
    else if (modelo == 57)
        cpf = tpEmis == 3;
    else if (modelo == 58)
        cpf = serie >= 920 && serie <= 969;
    // The issuer takes 14 positions from index 6; a CPF fills the last 11, and the three before it
    // are not checked.
    const QString doc = cpf ? c.mid(9, 11) : c.mid(6, 14);
    return doc.size() == 11 ? ValidarCPF(doc).isEmpty() : ValidarCNPJ(doc).isEmpty();
}
