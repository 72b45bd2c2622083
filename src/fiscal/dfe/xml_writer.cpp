/*
 * Turns typed field values into DOM elements for the fiscal writers that derive from this base.
 * AddNode is the common path: FormatarCampo formats and checks the value, its messages go to
 * ListaDeAlertas through wAlerta, and CreateElement makes the element. The CNPJ and CPF helpers
 * settle the tag and the digits and then go through AddNode, so they follow the same options.
 * Elements are returned unattached and owned by the caller, who must test for null before using
 * one.
 */
#include "fiscal/dfe/xml_writer.h"

#include "fiscal/dfe/texto_xml.h"
#include "fiscal/dfe/validador.h"

TZEDiXmlWriter::TZEDiXmlWriter() : documento_(std::make_unique<TZEDiXmlDocument>())
{
    // Manifesto puts its own XML declaration before the writer's text, so one written here as well
    // would give two.
    documento_->SaveFlags = sfNoDecl | sfNoEmpty;
}

TZEDiXmlWriterOptions& TZEDiXmlWriter::Opcoes()
{
    // Made on first use: a constructor cannot reach the derived writer's options.
    if (!opcoes_)
        opcoes_ = CreateOptions();
    // CreateOptions must not return null, as its result is dereferenced at once.
    return *opcoes_;
}

std::unique_ptr<TZEDiXmlNode> TZEDiXmlWriter::CreateElement(const QString& nome, const QString& namespaceURI,
                                                            const QString& prefixo)
{
    // With Prefixo "ns", the name "CNPJ" becomes "ns:CNPJ". The prefixo argument plays no part in
    // this and is only handed on.
    const QString n = Prefixo.isEmpty() ? nome : Prefixo + QLatin1Char(':') + nome;
    return documento_->CreateElement(n, namespaceURI, prefixo);
}

void TZEDiXmlWriter::wAlerta(const QString& ID, const QString& TAG, const QString& descricao,
                             const QString& mensagem)
{
    // Blank messages are dropped, so a caller need not test for an empty one first.
    if (mensagem.trimmed().isEmpty())
        return;
    ListaDeAlertas << MontarAlerta(Opcoes().FormatoAlerta, QString(), false, ID, TAG, descricao, mensagem);
}

std::unique_ptr<TZEDiXmlNode> TZEDiXmlWriter::AddNode(TpcnTipoCampo tipo, const QString& ID,
                                                      const QString& TAG, qint16 minimo, qint16 maximo,
                                                      qint16 ocorrencias, const QVariant& valor,
                                                      const QString& descricao, bool limparTexto,
                                                      const QString& atributo)
{
    // A negative count leaves before the value is checked, so it gives neither element nor alert.
    if (ocorrencias < 0)
        return nullptr;
    const QString id = ID.trimmed();
    const QString tag = Prefixo + TAG.trimmed();
    OpcoesFormatacao f;
    f.suprimirDecimais = Opcoes().SuprimirDecimais;
    f.decimalChar = Opcoes().DecimalChar;
    f.formatarDataHoraCompacta = false;
    f.tamanhoMinimoParaAlerta = 2;
    const CampoFormatado campo = FormatarCampo(tipo, minimo, maximo, ocorrencias, valor, f);
    // Alerts are stored before the SomenteValidar exit, so a validation-only run still collects
    // them.
    for (const QString& m : campo.mensagens)
        wAlerta(id, tag, descricao, m);
    if (Opcoes().SomenteValidar)
        return nullptr;
    // Only 1 makes the field required. For an empty value, 1 yields an empty element, while 0 or 2
    // yields null.
    const bool obrigatorio = ocorrencias == 1;
    if (campo.vazio && !obrigatorio)
        return nullptr;
    // CreateElement adds Prefixo itself, so it gets the bare name; `tag` serves the alerts alone.
    auto no = CreateElement(TAG.trimmed());
    if (campo.vazio)
        return no;
    const QString conteudo = limparTexto
                                 ? FiltrarTextoXML(Opcoes().RetirarEspacos, campo.texto,
                                                   Opcoes().RetirarAcentos, true, Opcoes().QuebraLinha, false)
                                 : campo.texto;
    no->SetContent(conteudo);
    const QString attr = atributo.trimmed();
    if (!attr.isEmpty()) {
        // name="value"; the quoted part may itself hold "=".
        qsizetype igual = -1;
        // Tracks whether the scan is inside quotes: in versao="1=2" the split falls at index 6,
        // which gives the name versao and the value 1=2.
        bool aspas = false;
        for (qsizetype i = 0; i < attr.size(); ++i) {
            if (attr.at(i) == QLatin1Char('"'))
                aspas = !aspas;
            else if (attr.at(i) == QLatin1Char('=') && !aspas) {
                igual = i;
                break;
            }
        }
        QString nome = (igual < 0 ? attr : attr.left(igual)).trimmed();
        QString v = igual < 0 ? QString() : attr.mid(igual + 1).trimmed();
        // The size test keeps a lone quote from counting as both the opening and the closing one.
        if (v.size() >= 2 && v.startsWith(QLatin1Char('"')) && v.endsWith(QLatin1Char('"')))
            v = v.mid(1, v.size() - 2);
        nome.remove(QLatin1Char('"'));
        no->SetAttribute(nome, v);
    }
    return no;
}

std::unique_ptr<TZEDiXmlNode> TZEDiXmlWriter::AddNodeCNPJCPF(const QString& idCNPJ, const QString& idCPF,
                                                             const QString& documento, int ocorrencias,
                                                             bool zerosEsquerda)
{
    const PlanoCNPJCPF p = PlanejarCNPJCPF(idCNPJ, idCPF, documento, ocorrencias, zerosEsquerda);
    auto no = p.cpf ? AddNode(ctTexto, idCPF, QStringLiteral("CPF"), 0, 11, qint16(ocorrencias), p.digitos)
                    : AddNode(ctTexto, idCNPJ, QStringLiteral("CNPJ"), 0, 14, qint16(ocorrencias), p.digitos);
    // These alerts follow those AddNode raised, and are added even when it returned no element.
    for (const auto& a : p.alertas)
        wAlerta(a.id, a.tag, a.descricao, QStringLiteral("Conteúdo inválido"));
    return no;
}

std::unique_ptr<TZEDiXmlNode> TZEDiXmlWriter::AddNodeCNPJ(const QString& ID, const QString& CNPJ,
                                                          int codigoPais, bool obrigatorio)
{
    // For any other country code the CNPJ and obrigatorio arguments are ignored: the count of 1
    // makes AddNode return an empty CNPJ element, unless SomenteValidar is on.
    if (codigoPais != 1058)
        return AddNode(ctTexto, ID, QStringLiteral("CNPJ"), 0, 0, 1, QString());
    // The alphanumeric CNPJ keeps its letters, in upper case.
    const QString digitos = DigitosCNPJ(CNPJ.trimmed());
    // The text equals its digits-only form only when it holds no letter, so a CNPJ with letters
    // goes in as ctTexto.
    auto no = AddNode(digitos == SomenteNumeros(digitos) ? ctDigitos : ctTexto, ID, QStringLiteral("CNPJ"),
                      14, 14, obrigatorio ? 1 : 0, digitos, QStringLiteral("CNPJ(MF)"));
    if (!ValidarCNPJ(digitos).isEmpty())
        wAlerta(ID, QStringLiteral("CNPJ"), QStringLiteral("CNPJ(MF)"), QStringLiteral("Conteúdo inválido"));
    return no;
}
